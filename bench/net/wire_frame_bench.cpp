// Cutting a text into fragments and joining them again. Each is measured against the least the
// same work needs: the framing against a plain copy of the text's bytes (it copies each byte into
// its fragment and again into the joined text, which grows as the fragments come: five copies'
// time at most), and the joiner, which must decide that a text is whole by reading it, against a
// copy and one reading of the whole text by the completeness check.
#include "bench/goal_report.h"

#include "net/chat_message.h"
#include "net/text_check.h"
#include "net/text_joiner.h"

#include <string>
#include <vector>

namespace {

// A message like the room requests: an army of commanders with their troops and items.
std::string armyMessage(std::size_t atLeast) {
    std::string text = "{\"code\":\"create_game\",\"data\":[";
    for (int unit = 0; text.size() + 120 < atLeast; ++unit) {
        if (unit) text += ',';
        text += "{\"ar\":" + std::to_string(unit % 6) +
                ",\"fac\":1,\"lv\":" + std::to_string(1 + unit % 30) +
                ",\"num\":" + std::to_string(100 + unit % 115) +
                ",\"om\":99,\"order\":" + std::to_string(unit % 4) +
                ",\"wp\":" + std::to_string(8 + unit % 17) + ",\"trp\":[" +
                std::to_string(unit % 60) + "," + std::to_string((unit + 7) % 60) + "]}";
    }
    text += "],\"faction\":1,\"map_name\":\"plains\"}\n";
    return text;
}

const std::string& message(std::size_t size) {
    static const std::string small = armyMessage(3 * 1024);
    static const std::string large = armyMessage(64 * 1024);
    return size <= 3 * 1024 ? small : large;
}

void PlainCopy(benchmark::State& state) {
    const std::string& text = message(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string copy(text);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The least the joiner can do: the text copied once and read once.
void CopyAndCheck(benchmark::State& state) {
    const std::string& text = message(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string copy(text);
        benchmark::DoNotOptimize(textParses(copy));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void SplitAndJoin(benchmark::State& state) {
    const std::string& text = message(static_cast<std::size_t>(state.range(0)));
    TextJoiner joiner;
    for (auto _ : state) {
        std::vector<chat_message> fragments;
        chat_message::split_data(fragments, text);
        for (const chat_message& fragment : fragments)
            if (joiner.join(fragment) == TextJoiner::Result::Complete) {
                std::string joined = joiner.take();
                benchmark::DoNotOptimize(joined.data());
            }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The same without the completeness check: cutting, and joining the bodies into the text.
void SplitAndJoinFraming(benchmark::State& state) {
    const std::string& text = message(static_cast<std::size_t>(state.range(0)));
    TextJoiner joiner;
    for (auto _ : state) {
        std::vector<chat_message> fragments;
        chat_message::split_data(fragments, text);
        for (const chat_message& fragment : fragments) joiner.append(fragment);
        std::string joined = joiner.take();
        benchmark::DoNotOptimize(joined.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(PlainCopy)->Arg(3 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyAndCheck)->Arg(3 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitAndJoinFraming)->Arg(3 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitAndJoin)->Arg(3 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    using benchgoal::timesAsLong;
    return benchgoal::runAndReport(
        argc, argv,
        {timesAsLong("framing only / copy, 3 KB", "SplitAndJoinFraming/3072", "PlainCopy/3072", 5,
                     5),
         timesAsLong("framing only / copy, 64 KB", "SplitAndJoinFraming/65536", "PlainCopy/65536",
                     5, 5),
         timesAsLong("split_data + joiner / copy and one check, 3 KB", "SplitAndJoin/3072",
                     "CopyAndCheck/3072", 1.5, 1.5),
         timesAsLong("split_data + joiner / copy and one check, 64 KB", "SplitAndJoin/65536",
                     "CopyAndCheck/65536", 1.5, 1.5)});
}
