// md-assetgen DATA_DIR: writes every image, sound effect and song of the game's Data folder.
#include <cstdio>
#include <string>

#include "assets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: md-assetgen DATA_DIR\n");
        return 2;
    }
    std::string error;
    const auto assets = assetgen::GenerateAssets(&error);
    if (!assets || !assetgen::WriteAssets(argv[1], *assets, &error)) {
        std::fprintf(stderr, "md-assetgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("md-assetgen: %zu files in %s\n", assets->size(), argv[1]);
    return 0;
}
