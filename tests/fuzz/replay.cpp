// Without the fuzzing engine, a fuzzer reads each file that it is given, or each file in a folder, once.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "fuzz.h"

int main(int count, char** arguments) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < count; ++i) {
        // An argument that is no folder is taken as a file even if it does not exist; opening it
        // then fails below.
        if (!fs::is_directory(arguments[i])) {
            files.emplace_back(arguments[i]);
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(arguments[i])) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    // Folders are walked in no set order, so sorting makes runs over the same files alike.
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        std::ifstream stream(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), {}};
        // A file that cannot be opened leaves the stream failed without being at its end.
        if (!stream.good() && !stream.eof()) {
            std::cerr << "Cannot read " << file << '\n';
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    std::cout << "Read " << files.size() << " inputs\n";
    // Finding no file counts as failure, so an empty folder cannot pass for a good run.
    return files.empty() ? 1 : 0;
}
