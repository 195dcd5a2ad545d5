/*
 * Reads what the panel reports about a Linux workstation: the host name from Qt, the login and
 * real name of the effective user's account, and a processor text taken from uname(). The account
 * lookup is shared by registeredOwner() and userName(), and each call queries the account database
 * again. processorTextForMachine() maps uname()'s machine name to the site's processor names.
 */
#include "common/linux_system_info.h"

#include <QSysInfo>

#include <cerrno>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

struct Account
{
    QString loginName;
    QString realName;
};

// Starts with the buffer size sysconf suggests, or 1024 when it gives none, and doubles it while
// getpwuid_r reports ERANGE. From 1024 that means at most 11 calls, the last with 1 MiB. An error
// or a missing entry for the user gives no account.
std::optional<Account> accountOfEffectiveUser()
{
    // Large enough for any sane entry; the bound stops a broken name service
    // from making us grow the buffer for ever.
    constexpr std::size_t largestBuffer = 1024 * 1024;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd *result = nullptr;
    int error = 0;
    while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result)) == ERANGE
           && buffer.size() < largestBuffer) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || result == nullptr)
        return std::nullopt;
    // A null GECOS field becomes an empty real name.
    return Account{QString::fromLocal8Bit(entry.pw_name),
                   QString::fromLocal8Bit(entry.pw_gecos ? entry.pw_gecos : "")};
}

} // namespace

// Exact, case-sensitive match against the table; a machine name not in it comes back unchanged.
QString processorTextForMachine(const QString &machine)
{
    struct Row
    {
        QStringView machine;
        QStringView text;
    };
    static constexpr Row rows[] = {
        {u"x86_64", u"8664"},       {u"amd64", u"8664"},         {u"i386", u"Intel 386"},
        {u"i486", u"Intel 486"},    {u"i586", u"Intel Pentium"}, {u"i686", u"Intel Pentium"},
    };
    for (const Row &row : rows) {
        if (row.machine == machine)
            return row.text.toString();
    }
    return machine;
}

QString LinuxSystemInfo::computerName() const
{
    return QSysInfo::machineHostName();
}

QString LinuxSystemInfo::registeredOwner() const
{
    const std::optional<Account> account = accountOfEffectiveUser();
    if (!account)
        return {};
    // The rest of the field holds room and telephone numbers.
    const QString realName = account->realName.section(u',', 0, 0);
    return realName.isEmpty() ? account->loginName : realName;
}

QString LinuxSystemInfo::userName() const
{
    const std::optional<Account> account = accountOfEffectiveUser();
    return account ? account->loginName : QString();
}

QString LinuxSystemInfo::processorText() const
{
    // A failing uname() gives an empty text rather than an error.
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return processorTextForMachine(QString::fromLatin1(names.machine));
}
