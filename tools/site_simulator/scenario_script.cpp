/*
 * Turns a UTF-8 script into ScenarioSteps, one per line. A leading byte order mark is skipped, and
 * each line is decoded on its own, stripped of CR and leading blanks, and skipped when empty or
 * starting with "#". The first word picks the step and the rest goes to its parser: payloads must
 * fit Windows-1252 and one frame, waits are bounded by MaxWaitMs, raw steps take hex pairs. The
 * first error stops parsing and is returned with its line number and no steps.
 */
#include "tools/site_simulator/scenario_script.h"

#include "common/windows1252.h"
#include "link/frame_codec.h"

#include <QStringDecoder>

#include <optional>
#include <variant>

namespace {

using StepOrError = std::variant<ScenarioStep, QString>;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedEnd(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

StepOrError payloadStep(ScenarioStep::Kind kind, QStringView text)
{
    // The payload is taken as written, trailing blanks included; "send" with nothing after it
    // gives an empty payload.
    const QString payload = text.toString();
    const QByteArray bytes = toWindows1252(payload);
    // A character without a code is lost or replaced when encoded, so the bytes decode to
    // different text and the round trip catches it.
    if (fromWindows1252(bytes) != payload)
        return QStringLiteral("a character of the payload has no Windows-1252 code");
    if (bytes.size() > LinkFrame::MaxPayload)
        return QStringLiteral("payload longer than %1 bytes").arg(LinkFrame::MaxPayload);
    // The line is filled in later by parse().
    return ScenarioStep{kind, 0, bytes, 0};
}

StepOrError waitStep(QStringView argument)
{
    if (argument.isEmpty())
        return QStringLiteral("wait needs a number of milliseconds");
    qint64 milliseconds = 0;
    for (const QChar c : argument) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("wait takes a whole number of milliseconds");
        milliseconds = milliseconds * 10 + (c.unicode() - u'0');
        // The limit is checked after each digit, so a long run of digits is refused before the
        // value can overflow.
        if (milliseconds > ScenarioScript::MaxWaitMs)
            return QStringLiteral("wait longer than one hour");
    }
    return ScenarioStep{ScenarioStep::Kind::Wait, int(milliseconds), {}, 0};
}

std::optional<int> hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return std::nullopt;
}

StepOrError rawStep(QStringView argument)
{
    QByteArray bytes;
    qsizetype i = 0;
    while (i < argument.size()) {
        // Blanks may only stand between pairs: "0A 1b" gives 0x0A and 0x1B, while "0 A" and a
        // single trailing digit fail.
        if (isBlank(argument[i])) {
            ++i;
            continue;
        }
        const std::optional<int> high = hexValue(argument[i]);
        const std::optional<int> low = i + 1 < argument.size() ? hexValue(argument[i + 1]) : std::nullopt;
        if (!high || !low)
            return QStringLiteral("raw takes pairs of hexadecimal digits");
        bytes.append(char(*high * 16 + *low));
        i += 2;
    }
    if (bytes.isEmpty())
        return QStringLiteral("raw needs at least one byte");
    return ScenarioStep{ScenarioStep::Kind::Raw, 0, bytes, 0};
}

StepOrError bareStep(ScenarioStep::Kind kind, QStringView keyword, QStringView argument)
{
    if (!argument.isEmpty())
        return QStringLiteral("%1 takes nothing after it").arg(keyword);
    return ScenarioStep{kind, 0, {}, 0};
}

// `line` is neither blank nor a comment.
StepOrError parseStep(QStringView line)
{
    // Only a space ends the keyword: in "send\tX" the tab stays part of the keyword, which is then
    // unknown.
    const qsizetype space = line.indexOf(u' ');
    const QStringView keyword = space < 0 ? line : line.first(space);
    const QStringView rest = space < 0 ? QStringView() : line.sliced(space + 1);
    if (keyword == u"send")
        return payloadStep(ScenarioStep::Kind::Send, rest);
    if (keyword == u"expect")
        return payloadStep(ScenarioStep::Kind::Expect, rest);
    if (keyword == u"wait")
        return waitStep(trimmedEnd(rest));
    if (keyword == u"raw")
        return rawStep(rest);
    if (keyword == u"close")
        return bareStep(ScenarioStep::Kind::Close, keyword, trimmedEnd(rest));
    if (keyword == u"reset")
        return bareStep(ScenarioStep::Kind::Reset, keyword, trimmedEnd(rest));
    // The keyword is cut to 40 characters so one long line cannot fill the message.
    return QStringLiteral("unknown step \"%1\"").arg(keyword.left(40));
}

} // namespace

ScenarioParse ScenarioScript::parse(QByteArrayView utf8)
{
    ScenarioParse result;
    // A file read with one byte over the limit fails here, before any line is parsed.
    if (utf8.size() > MaxSize) {
        result.error = QStringLiteral("script larger than %1 bytes").arg(MaxSize);
        return result;
    }
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);

    int lineNumber = 0;
    qsizetype from = 0;
    // `<=` also handles a last line with no newline; a trailing newline gives one more empty line,
    // which is skipped. Blank and comment lines still count in lineNumber.
    while (from <= utf8.size()) {
        qsizetype end = utf8.indexOf('\n', from);
        if (end < 0)
            end = utf8.size();
        QByteArrayView bytes = utf8.sliced(from, end - from);
        from = end + 1;
        ++lineNumber;
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        // A fresh stateless decoder per line pins any invalid sequence to its own line.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(bytes);
        if (decoder.hasError()) {
            // The error replaces the result, so steps parsed so far are dropped.
            result = {{}, lineNumber, QStringLiteral("not valid UTF-8")};
            return result;
        }
        QStringView line(decoded);
        while (!line.isEmpty() && isBlank(line.front()))
            line = line.sliced(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;

        StepOrError step = parseStep(line);
        if (QString *error = std::get_if<QString>(&step)) {
            result = {{}, lineNumber, *error};
            return result;
        }
        ScenarioStep &parsed = std::get<ScenarioStep>(step);
        parsed.line = lineNumber;
        result.steps << parsed;
    }
    return result;
}
