// Writes the four ads start-up values of the generated header to the named file, each followed
// by a NUL byte, for the configure-time test to compare with the values it gave.
#include "varnhold/ads_config.h"

#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 3;
    for (const char* value : {varnhold_build::kAdsAppKey, varnhold_build::kAdsAppSecret,
                              varnhold_build::kAdsPrivateKey, varnhold_build::kAdsLoginServer}) {
        std::fputs(value, out);
        std::fputc('\0', out);
    }
    return std::fclose(out) == 0 ? 0 : 4;
}
