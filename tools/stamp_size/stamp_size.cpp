// navlo_stamp_size <program>: writes the program file's own size into its
// size record, so the program can tell at start whether its file came
// through whole. The record is the marker, twelve digits and "|"; the digits
// are replaced in place, so the size does not change. Fails when the marker
// is missing or found more than once.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kMarker = "NAVLO-SETUP-SIZE:";
constexpr std::size_t kDigits = 12;

int fail(const char* program, const std::string& why) {
    std::fprintf(stderr, "navlo_stamp_size: %s: %s\n", program, why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: navlo_stamp_size <program>\n");
        return 2;
    }
    const char* path = argv[1];
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail(path, "cannot read");
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = bytes.find(kMarker);
    if (at == std::string::npos) return fail(path, "size record not found");
    if (bytes.find(kMarker, at + 1) != std::string::npos) return fail(path, "size record found more than once");
    const std::size_t digits_at = at + kMarker.size();
    if (digits_at + kDigits >= bytes.size() || bytes[digits_at + kDigits] != '|')
        return fail(path, "size record without its twelve digits");

    std::string digits = std::to_string(bytes.size());
    if (digits.size() > kDigits) return fail(path, "too large for its size record");
    digits.insert(0, kDigits - digits.size(), '0');
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(digits_at));
    out.write(digits.data(), kDigits);
    if (!out.flush()) return fail(path, "cannot write");
    return 0;
}
