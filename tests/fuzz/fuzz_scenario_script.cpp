// The site simulator's scenario scripts: any text is either accepted as steps,
// one per line at most and in line order, or refused whole with a reason.
#include "tests/fuzz/fuzz_check.h"
#include "tools/site_simulator/scenario_script.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const ScenarioParse parse = ScenarioScript::parse(text);
    if (!parse.ok()) {
        FUZZ_CHECK(parse.steps.isEmpty());
        FUZZ_CHECK(parse.errorLine >= 0 && parse.errorLine <= text.count('\n') + 1);
        return 0;
    }
    FUZZ_CHECK(parse.steps.size() <= text.count('\n') + 1);
    int previousLine = 0;
    for (const ScenarioStep &step : parse.steps) {
        FUZZ_CHECK(step.line > previousLine);
        previousLine = step.line;
        if (step.kind == ScenarioStep::Kind::Wait)
            FUZZ_CHECK(step.milliseconds >= 0 && step.milliseconds <= ScenarioScript::MaxWaitMs);
    }
    return 0;
}
