// Writes one small image of every layout the decoder reads into the folder given, as starting
// points for the fuzzer.
#include "render/bmp_writer.h"

#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    md::DecodedImage img;
    img.Width = 5;
    img.Height = 3;
    for (int i = 0; i < img.Width * img.Height; ++i)
        img.Pixels.push_back(i % 4 == 0 ? 0 : 0x102030u * (i % 5));
    const bmptest::Layout layouts[] = {bmptest::Layout::Rgb24, bmptest::Layout::Rgb32,
                                       bmptest::Layout::Bitfields32V5, bmptest::Layout::Palette8,
                                       bmptest::Layout::Palette4};
    int n = 0;
    for (bmptest::Layout layout : layouts)
        for (bool topDown : {false, true})
            bmptest::WriteFile(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".bmp",
                               bmptest::EncodeBmp(img, layout, topDown));
    return 0;
}
