// Build tool: compresses every file of the web build with gzip and writes
// them as one blob plus a C++ index of path, offset and sizes. The program
// links the blob in with the assembler's .incbin, which keeps compiling fast
// however large the web build grows; GIO inflates a file when it is served.
//
//   courtlark-embed-web WEB_BUILD_FOLDER OUT.bin OUT.cpp
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 15 is zlib's largest window, 32 KiB, so matches can reach back as far as deflate allows.
constexpr int kGzipWindowBits = 15 + 16;  // zlib's way of asking for a gzip wrapper
// 9 is zlib's largest memory level: deflate keeps the most internal state and trades memory for
// ratio, which costs only at build time.
constexpr int kMemoryLevel = 9;

// One row of the generated index: the path relative to the web build, where its gzip member starts
// in the blob, that member's length, and the inflated length.
struct Entry {
  std::string path;
  size_t offset = 0;
  size_t compressedSize = 0;
  size_t size = 0;
};

// Reads the whole file in binary mode, so no byte is translated on the way in.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compresses in a single deflate call with Z_FINISH. That can work because out is first sized to
// deflateBound, the worst case for this input. Any status but Z_STREAM_END means the stream did
// not finish. deflateEnd runs before that check, so zlib's state is freed on both paths.
std::string gzip(const std::string& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib could not start compressing.");
  }
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("zlib could not compress a file.");
  return out;
}

// Makes a C++ string literal, escaping only quotes and backslashes; for example a"b becomes
// "a\"b".
std::string cppString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// Exit status is 2 for wrong usage, 1 for a missing index.html or any thrown error, and 0 on
// success.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: courtlark-embed-web WEB_BUILD_FOLDER OUT.bin OUT.cpp\n";
    return 2;
  }
  const fs::path root = argv[1];
  if (!fs::is_regular_file(root / "index.html")) {
    std::cerr << "The web build folder " << root << " has no index.html: build the page first.\n";
    return 1;
  }
  try {
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
      // Only regular files get entries; directories appear only inside their files' paths.
      if (item.is_regular_file()) files.push_back(item.path());
    }
    std::vector<Entry> entries;
    for (const fs::path& file : files) {
      // generic_string gives '/' separators whatever the platform. Offsets and sizes stay zero
      // here and are filled in the sorted pass below.
      entries.push_back({fs::relative(file, root).generic_string(), 0, 0, 0});
    }
    // Sorted by path so that the program can look a file up by bisection.
    std::vector<size_t> order(files.size());
    // Only this permutation of indices is sorted, so files[i] and entries[i] stay paired.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return entries[a].path < entries[b].path; });

    // Members are written back to back in sorted order, so each offset is the sum of the earlier
    // compressed sizes. For example, members of 300 and 120 bytes put the third at offset 420.
    std::ofstream blob(argv[2], std::ios::binary | std::ios::trunc);
    std::vector<Entry> sorted;
    size_t offset = 0;
    for (size_t index : order) {
      const std::string bytes = readFile(files[index]);
      const std::string packed = gzip(bytes);
      blob.write(packed.data(), static_cast<std::streamsize>(packed.size()));
      sorted.push_back({entries[index].path, offset, packed.size(), bytes.size()});
      offset += packed.size();
    }
    blob.close();
    // close flushes the stream, so this one check covers a failed open, any failed write and the
    // final flush.
    if (!blob) throw std::runtime_error("The blob file could not be written.");

    // An absolute path keeps .incbin independent of the folder the assembler runs in. The path
    // sits inside a string that is itself inside a C++ string literal, so a quote or backslash
    // would break both levels of quoting.
    const std::string blobPath = fs::absolute(argv[2]).string();
    if (blobPath.find_first_of("\"\\") != std::string::npos) {
      throw std::runtime_error("The blob's path may not hold quotes or backslashes.");
    }
    std::ofstream cpp(argv[3], std::ios::trunc);
    // The asm places the blob in .rodata on a 16-byte boundary under a global symbol, adds one
    // zero byte after it, and .previous returns to the earlier section. The extern "C" declaration
    // names that symbol for C++.
    cpp << "// Written by courtlark-embed-web from the web build; not edited by hand.\n"
        << "#include \"web_files.hpp\"\n\n"
        << "asm(\".section .rodata\\n.balign 16\\n.global courtlark_web_blob\\n"
        << "courtlark_web_blob:\\n.incbin \\\"" << blobPath
        << "\\\"\\n.byte 0\\n.previous\\n\");\n"
        << "extern \"C\" const unsigned char courtlark_web_blob[];\n\n"
        << "namespace courtlark::desktop {\n\n"
        << "static const EmbeddedFile kFiles[] = {\n";
    for (const Entry& e : sorted) {
      cpp << "    {" << cppString(e.path) << ", " << e.offset << "u, " << e.compressedSize << "u, "
          << e.size << "u},\n";
    }
    // The entry count comes from sizeof, so the compiler works it out from the table itself.
    cpp << "};\n\n"
        << "WebFileTable embeddedWebFiles() {\n"
        << "  return {kFiles, sizeof kFiles / sizeof kFiles[0], courtlark_web_blob};\n"
        << "}\n\n"
        << "}  // namespace courtlark::desktop\n";
    cpp.close();
    if (!cpp) throw std::runtime_error("The index file could not be written.");
    // After the loop, offset equals the blob's total size.
    std::cout << "Embedded " << sorted.size() << " web files, " << offset
              << " bytes compressed.\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
