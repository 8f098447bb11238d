// Encoding and decoding the default save record in memory, as every scene start and save does,
// and writing a record with many chapter names, as every chapter exit does.
#include <string>

#include <benchmark/benchmark.h>

#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"

namespace {

void BM_SaveRecordRoundTrip(benchmark::State& state) {
    const game::GameData record = game::GameData::defaultRecord();
    for (auto _ : state) {
        const auto bytes = game::GameDataCodec::encode(record);
        game::LoadResult loaded = game::GameDataCodec::decode(bytes);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SaveRecordRoundTrip);

void BM_SaveRecordEncode(benchmark::State& state) {
    const game::GameData record = game::GameData::defaultRecord();
    for (auto _ : state) {
        auto bytes = game::GameDataCodec::encode(record);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SaveRecordEncode);

void BM_SaveRecordDecode(benchmark::State& state) {
    const auto bytes = game::GameDataCodec::encode(game::GameData::defaultRecord());
    for (auto _ : state) {
        game::LoadResult loaded = game::GameDataCodec::decode(bytes);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SaveRecordDecode);

// A record of that many distinct chapter names, so writing looks each one up among all the
// strings written before it.
game::GameData manyChapters(std::int64_t count) {
    game::StringList chapters;
    for (std::int64_t i = 0; i < count; ++i) {
        chapters.emplace_back("Chapter " + std::to_string(i));
    }
    return game::GameData(std::move(chapters), 1234, "skin03",
                          {"skin01", "skin02", "skin03", "skin04", "skin05"}, false, "en");
}

void BM_SaveRecordEncodeManyChapters(benchmark::State& state) {
    const game::GameData record = manyChapters(state.range(0));
    for (auto _ : state) {
        auto bytes = game::GameDataCodec::encode(record);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SaveRecordEncodeManyChapters)
    ->Arg(40'000)
    ->Arg(500'000)
    ->Unit(benchmark::kMillisecond);

void BM_SaveRecordDecodeManyChapters(benchmark::State& state) {
    const auto bytes = game::GameDataCodec::encode(manyChapters(state.range(0)));
    for (auto _ : state) {
        game::LoadResult loaded = game::GameDataCodec::decode(bytes);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SaveRecordDecodeManyChapters)->Arg(40'000)->Unit(benchmark::kMillisecond);

}  // namespace
