/*
 * Pairs each region multiply-add form with a check of the running processor, fastest first, and
 * picks the first one that passes. regionForms hands out the whole table, and
 * fastestRegionMultiplyAdd probes the processor only on its first call.
 */
#include "engine/recovery/RegionForms.h"

namespace mervaro::galois16 {
namespace {

// Built without the forms' instruction sets: this file runs on every processor.
bool everywhere() { return true; }
bool withSsse3() { return __builtin_cpu_supports("ssse3"); }
bool withAvx2() { return __builtin_cpu_supports("avx2"); }
bool withAvx512() { return __builtin_cpu_supports("avx512bw"); }
bool withGfniAvx2() { return __builtin_cpu_supports("gfni") && __builtin_cpu_supports("avx2"); }
bool withGfniAvx512() {
    return __builtin_cpu_supports("gfni") && __builtin_cpu_supports("avx512bw");
}

// The first entry whose check passes wins, so the order of entries is the ranking.
constexpr RegionForm forms[] = {
    {"GFNI, AVX-512", withGfniAvx512, multiplyAddGfniAvx512},
    {"GFNI, AVX2", withGfniAvx2, multiplyAddGfniAvx2},
    {"AVX-512BW shuffles", withAvx512, multiplyAddAvx512},
    {"AVX2 shuffles", withAvx2, multiplyAddAvx2},
    {"SSSE3 shuffles", withSsse3, multiplyAddSsse3},
    {"plain", everywhere, multiplyAddPlain},
};

}  // namespace

RegionFormList regionForms() { return {forms, sizeof forms / sizeof forms[0]}; }

RegionMultiplyAdd fastestRegionMultiplyAdd() {
    static const RegionMultiplyAdd chosen = [] {
        for (const RegionForm& form : forms)
            if (form.supported()) return form.multiplyAdd;
        // The plain entry's check always passes, so this return only gives every path of the
        // lambda a result.
        return multiplyAddPlain;
    }();
    return chosen;
}

}  // namespace mervaro::galois16
