#pragma once
// What every fuzz target shares: a private scratch folder for the files it writes, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Made once per process, removed at exit. The save folder and the resource root point into it.
const std::filesystem::path& Scratch();
// Writes bytes to a file below Scratch(), making its folder.
void WriteFile(const std::filesystem::path& relative, const std::string& bytes);
// Silences the engine log (millions of warning lines otherwise) and sets up the folders once.
void SetUpOnce();

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
