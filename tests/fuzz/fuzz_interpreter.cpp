// The message interpreter writing into a whole panel, built offscreen once and
// kept for the whole run, as a panel lives through a long connection. An input
// is a list of payloads separated by the byte 0x1E (record separator, which no
// message uses). Every payload is taken, nothing grows without bound.
#include "audio/beeper.h"
#include "telemetry/message_interpreter.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/test_panel.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdint>
#include <memory>

namespace {

struct SilentBeeper final : Beeper
{
    void beep() override {}
};

struct World
{
    World(int &argc, char **argv)
        : application(argc, argv)
    {
        panel->setBeeper(std::make_unique<SilentBeeper>());
    }
    QApplication application;
    TestPanel panel;
};

std::unique_ptr<World> world;
int savedArgc = 1;
char programName[] = "fuzz_interpreter";
char *savedArgv[] = {programName, nullptr};

constexpr char kSeparator = 0x1E;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    world = std::make_unique<World>(savedArgc, savedArgv);
    std::atexit([] { world.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    MessageInterpreter &interpreter = world->panel->interpreter();
    qsizetype from = 0;
    while (from <= input.size()) {
        qsizetype end = input.indexOf(kSeparator, from);
        if (end < 0)
            end = input.size();
        interpreter.interpret(input.sliced(from, end - from).toByteArray());
        from = end + 1;
    }
    QCoreApplication::processEvents();
    FUZZ_CHECK(world->panel.find<QPlainTextEdit>("Memo6")->blockCount() <= 10'000);
    return 0;
}
