// capdict OUT_DIR BOOK.dst...
// Builds OUT_DIR/english.dat and OUT_DIR/chinese.dat, the capture
// dictionary, from word books. On a duplicate word the earlier book wins.

#include <cstdio>
#include <exception>
#include <string>

#include "CaptureDictBuilder.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: capdict OUT_DIR BOOK.dst...\n");
        return 2;
    }
    try {
        wl::CaptureDictBuilder builder;
        for (int i = 2; i < argc; ++i) builder.AddBook(argv[i]);
        builder.Write(argv[1]);
        std::printf("capdict: %zu words\n", builder.Count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "capdict: %s\n", e.what());
        return 1;
    }
    return 0;
}
