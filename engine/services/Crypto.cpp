/*
 * Turns save text into a password-protected block of bytes and back. Seal writes the header, feeds
 * it and the kind to the cipher as authenticated data, then appends ciphertext and tag; Open
 * checks the header, repeats the same sequence and returns text only once the tag matches. Both
 * get their key from DeriveKey, which shares one in-memory cache for the whole process. Failures
 * are reported by throwing SaveFileError, so no partial result reaches a caller.
 */
#include "engine/services/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <map>
#include <memory>
#include <string_view>

#include "engine/services/SaveFile.h"

namespace eng::crypto {
namespace {

constexpr char kMagic[4] = {'C', 'G', 'S', 'F'};
constexpr unsigned char kVersion1 = 1;
constexpr unsigned char kFormatVersion = 2;
constexpr unsigned char kKdfPbkdf2Sha256 = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kKeySize = 32;

using Key = std::array<unsigned char, kKeySize>;

// Every save of "APP.sav" rereads and rewrites the file, so the derived key of a file is kept
// for the session: the salt stays with the file and only the nonce changes per write. The
// password is not kept, only its digest as part of the lookup key.
std::map<std::string, Key>& KeyCache() {
    static std::map<std::string, Key> cache;
    return cache;
}

std::string Digest(const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), out, &len, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(out), len);
}

// The lookup key joins a 32-byte password digest, the 16-byte salt and the 4-byte round count. All
// three have fixed sizes, so different inputs cannot run together into the same string. A change
// to any of them misses the cache and costs a full derivation.
Key DeriveKey(const std::string& password, const SealParams& p) {
    std::string lookup = Digest(password);
    lookup.append(reinterpret_cast<const char*>(p.salt.data()), p.salt.size());
    lookup.append(reinterpret_cast<const char*>(&p.iterations), sizeof p.iterations);
    auto& cache = KeyCache();
    if (auto it = cache.find(lookup); it != cache.end()) return it->second;
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), p.salt.data(),
                          static_cast<int>(p.salt.size()), static_cast<int>(p.iterations), EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1)
        throw SaveFileError("key derivation failed");
    // Bounds the cache by dropping everything once it holds 32 keys; the only price is deriving
    // again. Keys are returned by value, so clearing leaves no caller with a dangling reference.
    if (cache.size() >= 32) cache.clear();
    cache.emplace(std::move(lookup), key);
    return key;
}

// Lets unique_ptr free the context on every way out, including the throws in Seal and Open.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Lowest byte first whatever the host's byte order: 20,000 is 0x4E20 and is stored as 20 4E 00 00.
// GetU32 reads from the top byte down to reverse this.
void PutU32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | at[i];
    return v;
}

}  // namespace

SealParams NewParams(uint32_t iterations) {
    SealParams p;
    p.iterations = iterations;
    // Throwing here keeps a failed generator from leaving the zero-initialised salt in use.
    if (RAND_bytes(p.salt.data(), static_cast<int>(p.salt.size())) != 1) throw SaveFileError("no random salt");
    return p;
}

// Checks only the first four bytes, so a file cut short after them still counts as sealed and Open
// reports it as truncated.
bool LooksSealed(const std::string& bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

// The rounds in params go into the header unchecked, and a later Open must be given the same
// number or it rejects the file.
std::string Seal(const std::string& plain, const std::string& password, const std::string& kind,
                 const SealParams& params) {
    Key key = DeriveKey(password, params);
    // GCM adds no padding, so 100 bytes of text make 40 + 100 + 16 = 156 bytes. The zero fill also
    // supplies header bytes 6 and 7, which Open requires to be zero.
    std::string out(kHeaderSize + plain.size() + kTagSize, '\0');
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(h, kMagic, sizeof kMagic);
    h[4] = kFormatVersion;
    h[5] = kKdfPbkdf2Sha256;
    PutU32(h + 8, params.iterations);
    std::memcpy(h + 12, params.salt.data(), kSaltSize);
    unsigned char* nonce = h + 12 + kSaltSize;
    // A new nonce for each write is essential because the key is reused across saves, and GCM
    // breaks down when a key and nonce pair repeats. It must be in place before the header is
    // authenticated below.
    if (RAND_bytes(nonce, kNonceSize) != 1) throw SaveFileError("no random nonce");

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    unsigned char* body = h + kHeaderSize;
    // The order matters: choose the cipher, set the nonce length, then load key and nonce. Updates
    // with a null output only authenticate, and must precede the text. The tag can be read only
    // after the final step.
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, h, kHeaderSize) == 1 &&
              (kind.empty() ||
               EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kind.data()),
                                 static_cast<int>(kind.size())) == 1) &&
              EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), body + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
    if (!ok) throw SaveFileError("encryption failed");
    return out;
}

std::string Open(const std::string& sealed, const std::string& password, const std::string& kind, uint32_t iterations,
                 SealParams* paramsOut) {
    if (!LooksSealed(sealed)) throw SaveFileError("not an encrypted save file");
    // Guarantees that the fixed header offsets exist and that the bodySize subtraction below
    // cannot wrap around. Exactly 56 bytes is allowed and means an empty text.
    if (sealed.size() < kHeaderSize + kTagSize) throw SaveFileError("encrypted save file is truncated");
    const auto* h = reinterpret_cast<const unsigned char*>(sealed.data());
    const unsigned char version = h[4];
    if ((version != kFormatVersion && version != kVersion1) || h[5] != kKdfPbkdf2Sha256)
        throw SaveFileError("encrypted save file of an unknown format version");
    SealParams p;
    p.iterations = GetU32(h + 8);
    // Runs before DeriveKey, so the header's own count never decides how much work is done.
    if (p.iterations != (version == kVersion1 ? kVersion1Iterations : iterations) || h[6] != 0 || h[7] != 0)
        throw SaveFileError("encrypted save file header is damaged");
    // Version 1 files name no kind.
    const std::string_view aadKind = version == kVersion1 ? std::string_view() : std::string_view(kind);
    std::memcpy(p.salt.data(), h + 12, kSaltSize);
    const unsigned char* nonce = h + 12 + kSaltSize;
    size_t bodySize = sealed.size() - kHeaderSize - kTagSize;
    const unsigned char* body = h + kHeaderSize;
    unsigned char tag[kTagSize];
    std::memcpy(tag, body + bodySize, kTagSize);

    Key key = DeriveKey(password, p);
    std::string plain(bodySize, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // Must feed header and kind in the same order as Seal, or the tag will not match. The final
    // step compares the tag, so the contents of plain are unverified until it succeeds. A wrong
    // password merely gives a different key and fails at the same point, hence the shared message.
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, h, kHeaderSize) == 1 &&
              (aadKind.empty() ||
               EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aadKind.data()),
                                 static_cast<int>(aadKind.size())) == 1) &&
              EVP_DecryptUpdate(ctx.get(), out, &len, body, static_cast<int>(bodySize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), out + len, &len) == 1;
    if (!ok) throw SaveFileError("encrypted save file is damaged or the password is wrong");
    // Written only on success; a caller's params stay untouched when Open throws.
    if (paramsOut) *paramsOut = p;
    return plain;
}

void ForgetKeys() { KeyCache().clear(); }

void DeriveKeyForBenchmark(const std::string& password, const SealParams& params) {
    // Without this a cached key would be returned and nothing measured. It also drops the keys of
    // all other files, which are derived again on next use.
    ForgetKeys();
    DeriveKey(password, params);
}

}  // namespace eng::crypto
