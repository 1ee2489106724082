// md-assetgen DATA_DIR: writes every image, sound effect and song of the game's Data folder.
// md-assetgen --contact-sheets DIR: writes the contact sheet PNGs of the images instead.
// md-assetgen --icons DIR: writes the desktop icon in its sizes under DIR/hicolor.
#include <cstdio>
#include <cstring>
#include <string>

#include "assets.h"
#include "contact_sheet.h"
#include "icon.h"

int main(int argc, char** argv) {
    const bool sheets = argc == 3 && std::strcmp(argv[1], "--contact-sheets") == 0;
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !sheets && !icons) {
        std::fprintf(stderr, "usage: md-assetgen DATA_DIR\n       md-assetgen --contact-sheets DIR\n"
                             "       md-assetgen --icons DIR\n");
        return 2;
    }
    const char* dir = argv[argc - 1];
    std::string error;
    auto assets = icons ? std::optional(assetgen::IconFiles()) : assetgen::GenerateAssets(&error);
    if (assets && sheets) {
        assets = assetgen::ContactSheets(*assets, &error);
        if (assets->empty()) assets.reset();
    }
    if (!assets || !assetgen::WriteAssets(dir, *assets, &error)) {
        std::fprintf(stderr, "md-assetgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("md-assetgen: %zu files in %s\n", assets->size(), dir);
    return 0;
}
