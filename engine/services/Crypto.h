#pragma once
// Sealing of save files: AES-256-GCM with the key derived from the password by
// PBKDF2-HMAC-SHA-256. Internal to the save-file service; no OpenSSL types here.
//
// Layout: "CGSF", format version (1), kdf id (1 = PBKDF2-HMAC-SHA-256), two zero bytes,
// iterations (u32 little endian), salt (16), nonce (12), ciphertext, tag (16). The 40 header
// bytes are authenticated with the ciphertext, so no field can be changed unnoticed.
#include <array>
#include <cstdint>
#include <string>

namespace eng::crypto {

constexpr size_t kSaltSize = 16;
constexpr size_t kHeaderSize = 40;
constexpr size_t kTagSize = 16;
// Files asking for more rounds than this are refused rather than stalling the game.
constexpr uint32_t kMaxIterations = 2'000'000;

struct SealParams {
    std::array<unsigned char, kSaltSize> salt{};
    uint32_t iterations = 0;
};

// A fresh random salt.
SealParams NewParams(uint32_t iterations);
// Seals with the given salt and rounds and a fresh random nonce.
std::string Seal(const std::string& plain, const std::string& password, const SealParams& params);
// Opens a sealed file; throws SaveFileError when it is not one, or was changed, cut or keyed
// with another password. `params` receives the file's salt and rounds.
std::string Open(const std::string& sealed, const std::string& password, SealParams* params = nullptr);
// True when the bytes start like a sealed file.
bool LooksSealed(const std::string& bytes);
// Drops the remembered derived keys.
void ForgetKeys();
// One key derivation, for measuring the work factor.
void DeriveKeyForBenchmark(const std::string& password, const SealParams& params);

}  // namespace eng::crypto
