#pragma once
// Sealing of save files: AES-256-GCM with the key derived from the password by
// PBKDF2-HMAC-SHA-256. Internal to the save-file service; no OpenSSL types here.
//
// Layout: "CGSF", format version, kdf id (1 = PBKDF2-HMAC-SHA-256), two zero bytes,
// iterations (u32 little endian), salt (16), nonce (12), ciphertext, tag (16). The 40 header
// bytes are authenticated with the ciphertext, so no field can be changed unnoticed.
// Version 2 (written now) also authenticates the file's kind (its name without the folder), so
// another file sealed with the same password does not open in its place. Version 1 files
// (older builds) authenticate the header alone and were always derived with 20,000 rounds.
// The round count is fixed per version: a header naming any other count is damaged, so an
// edited header cannot make a load stall.
#include <array>
#include <cstdint>
#include <string>

namespace eng::crypto {

constexpr size_t kSaltSize = 16;
constexpr size_t kHeaderSize = 40;
constexpr size_t kTagSize = 16;
// The rounds of every version 1 file, and the build's rounds for version 2.
constexpr uint32_t kVersion1Iterations = 20'000;
// Upper bound of the test seam that lowers the version 2 rounds (SaveFile::SetKdfIterations).
constexpr uint32_t kMaxIterations = 2'000'000;

struct SealParams {
    std::array<unsigned char, kSaltSize> salt{};
    uint32_t iterations = 0;
};

// A fresh random salt.
SealParams NewParams(uint32_t iterations);
// Seals as version 2 of `kind` with the given salt and rounds and a fresh random nonce.
std::string Seal(const std::string& plain, const std::string& password, const std::string& kind,
                 const SealParams& params);
// Opens a sealed file of `kind`; throws SaveFileError when it is not one, names rounds other
// than its version's (`iterations` for version 2), is of another kind, or was changed, cut or
// keyed with another password. `params` receives the file's salt and rounds.
std::string Open(const std::string& sealed, const std::string& password, const std::string& kind, uint32_t iterations,
                 SealParams* params = nullptr);
// True when the bytes start like a sealed file.
bool LooksSealed(const std::string& bytes);
// Drops the remembered derived keys.
void ForgetKeys();
// One key derivation, for measuring the work factor.
void DeriveKeyForBenchmark(const std::string& password, const SealParams& params);

}  // namespace eng::crypto
