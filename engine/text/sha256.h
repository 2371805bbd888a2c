#pragma once
// SHA-256 (FIPS 180-4) for sign-in nonces and content checks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Incremental SHA-256.
class Sha256 {
  public:
    Sha256();
    // Adds bytes to the message.
    void Update(std::string_view data);
    // The 32-byte digest; the object must not be updated afterwards.
    std::array<uint8_t, 32> Finish();

    // The digest of `data` as 64 lower-case hex digits.
    static std::string HexDigest(std::string_view data);

  private:
    void Block(const uint8_t* p);
    uint32_t h_[8];
    uint8_t buffer_[64];
    size_t used_ = 0;
    uint64_t length_ = 0;
};

}  // namespace engine
