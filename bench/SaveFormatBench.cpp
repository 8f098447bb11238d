// Encoding and decoding the default save record in memory, as every scene start and save does.
#include <benchmark/benchmark.h>

#include "game/core/GameData.h"
#include "game/core/GameDataCodec.h"

namespace {

void BM_SaveRecordRoundTrip(benchmark::State& state) {
    const GameData record = GameData::defaultRecord();
    for (auto _ : state) {
        const auto bytes = GameDataCodec::encode(record);
        LoadResult loaded = GameDataCodec::decode(bytes);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SaveRecordRoundTrip);

void BM_SaveRecordEncode(benchmark::State& state) {
    const GameData record = GameData::defaultRecord();
    for (auto _ : state) {
        auto bytes = GameDataCodec::encode(record);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SaveRecordEncode);

void BM_SaveRecordDecode(benchmark::State& state) {
    const auto bytes = GameDataCodec::encode(GameData::defaultRecord());
    for (auto _ : state) {
        LoadResult loaded = GameDataCodec::decode(bytes);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SaveRecordDecode);

}  // namespace
