/*
 * Measures the engine on fixed inputs: DerivePassword for a 12- and a 100-character password,
 * GeneratePasswords for the five key fields of one form, and DerivePassword with address and key
 * together at 8463 bytes. All inputs are built once, outside the timed loops.
 */
#include "engine/ByteText.h"
#include "engine/Derivation.h"
#include "engine/Regeneration.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using namespace duzadiz;

const std::string kKey = ToSystemBytes(u"Ключ-secret-2024");                   // 16 characters
const std::string kAddress = ToSystemBytes(u"accounts.example-shop.com/sign"); // 30

void BM_DerivePassword(benchmark::State& state) {
    const auto length = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DerivePassword(kAddress, kKey, 3, length));
}
BENCHMARK(BM_DerivePassword)->Arg(12)->Arg(100);

// What one keystroke in a key field costs.
void BM_GeneratePasswords(benchmark::State& state) {
    SlotInputs inputs;
    inputs.address = u"accounts.example-shop.com";
    // The five keys include an empty one and a repeated one.
    inputs.keys = {u"Ключ-secret-2024", u"another key", u"", u"Ключ-secret-2024", u"p4ss"};
    inputs.lengthText = u"16";
    inputs.alphabetChoice = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(GeneratePasswords(inputs));
}
BENCHMARK(BM_GeneratePasswords);

// The longest input whose sums the original 32-bit arithmetic could hold.
void BM_DerivePasswordLongInput(benchmark::State& state) {
    std::string key;
    // Repeats kKey until the key is long enough, then trims it, so that address and key together
    // come to exactly 8463 bytes: the 30-byte address plus 8433 key bytes.
    while (key.size() < 8463 - kAddress.size())
        key += kKey;
    key.resize(8463 - kAddress.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(DerivePassword(kAddress, key, 3, 100));
}
BENCHMARK(BM_DerivePasswordLongInput);

} // namespace
