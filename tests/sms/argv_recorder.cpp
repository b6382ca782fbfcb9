// Test helper: writes the arguments it was started with (after the first, which names the
// output file) to that file, each followed by a NUL byte. The file appears whole, by a
// rename, so a test waiting for it never reads half of it.
#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    const std::string path = argv[1];
    const std::string partial = path + ".partial";
    std::FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return 1;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        std::fwrite(argument.data(), 1, argument.size(), file);
        std::fputc('\0', file);
    }
    if (std::fclose(file) != 0)
        return 1;
    return std::rename(partial.c_str(), path.c_str()) == 0 ? 0 : 1;
}
