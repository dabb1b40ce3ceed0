// Checks a folder of layout files as the game would at start and writes the compact pack the game
// loads instead: a fault stops the build with the file and place it lies at.
//   tenring_layoutpack LAYOUT_FOLDER PACK_FILE
#include <exception>
#include <iostream>

#include "engine/Layout.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tenring_layoutpack LAYOUT_FOLDER PACK_FILE" << std::endl;
        return 2;
    }
    try {
        tenring::LayoutLibrary layouts;
        layouts.loadFolder(argv[1]);
        layouts.writePack(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
