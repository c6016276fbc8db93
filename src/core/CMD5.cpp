/*
 * Computes the MD5 digest of a text or a byte buffer, taking each unit as its low byte, and
 * returns it as 32 lower-case hexadecimal characters. Both public overloads call digest. It runs
 * every full 64-byte block through transform, then builds one or two padded tail blocks that end
 * with the bit length, and finally prints the four state words byte by byte. transform folds one
 * block into the running four-word state through four rounds of sixteen steps. No state outlives a
 * call.
 */
#include "core/CMD5.h"

#include <array>
#include <cstdint>

namespace {

using u32 = std::uint32_t;

// Every shift count used below lies between 4 and 23, so neither shift here reaches 0 or 32 and
// both stay defined for a 32-bit value.
inline u32 rotl(u32 x, int s) { return (x << s) | (x >> (32 - s)); }

inline u32 load32le(const unsigned char* p)
{
    // Reads little-endian whatever the host's byte order is: bytes 01 02 03 04 give 0x04030201.
    return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

// The four auxiliary functions; F and G in the forms that need one operation less.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// Each bit comes from x where z is 1 and from y where z is 0, the same result as (x & z) | (y &
// ~z).
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
// Expands to a braced block, so the steps below need no semicolons. All sums wrap modulo 2^32
// because they are u32.
#define MD5_STEP(f, a, b, c, d, xk, t, s)                                                                              \
    {                                                                                                                  \
        a += f(b, c, d) + (xk) + u32(t);                                                                               \
        a = rotl(a, s) + b;                                                                                            \
    }

// block must point at 64 readable bytes; st is updated in place and carries the result into the
// next block.
void transform(std::array<u32, 4>& st, const unsigned char* block)
{
    u32 x[16];
    for (int i = 0; i < 16; ++i) x[i] = load32le(block + 4 * i);

    // The steps rotate the roles a, b, c, d → d, a, b, c, so each of the four variables is
    // rewritten once in every four steps.
    u32 a = st[0], b = st[1], c = st[2], d = st[3];

    MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22)
    MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22)
    MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22)
    MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22)

    MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20)
    MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20)
    MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20)
    MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20)

    MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23)
    MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23)
    MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23)
    MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23)

    MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21)
    MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21)
    MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21)
    MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21)

    st[0] += a;
    // The round result is added to the previous state, not stored over it, so each block's output
    // depends on every block before it.
    st[1] += b;
    st[2] += c;
    st[3] += d;
}

#undef MD5_STEP
#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

// The digest of `len` units of `src`, each taken as its low byte.
template <class Unit> QString digest(const Unit* src, std::size_t len)
{
    // One byte per character, taken a block at a time into a buffer on the
    // stack (no copy of the whole text); the loop vectorises.
    auto lowBytes = [src](std::size_t from, std::size_t count, unsigned char* out) {
        // The cast keeps only the low byte: U+00E9 gives 0xE9, but U+20AC gives 0xAC, and a
        // negative char from a byte view gives its unsigned byte.
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(src[from + i]);
    };

    // The standard MD5 starting state; every call begins from it, so equal inputs always give
    // equal digests.
    std::array<u32, 4> st{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

    unsigned char block[64];
    // For len 130: full is 2 blocks (bytes 0–127), and rest below is 2.
    const std::size_t full = len / 64;
    for (std::size_t i = 0; i < full; ++i) {
        lowBytes(64 * i, 64, block);
        transform(st, block);
    }

    // Tail: the remaining bytes, 0x80, zeros to 56 mod 64, then the bit count.
    unsigned char tail[128] = {};
    // tail starts zeroed, so the padding zeros after the 0x80 marker need no loop of their own.
    const std::size_t rest = len - full * 64;
    lowBytes(full * 64, rest, tail);
    tail[rest] = 0x80;
    // The marker and the 8-byte length must both fit. With rest 55, 0x80 goes to byte 55 and the
    // length to bytes 56–63, all in one block. With rest 56, the marker leaves no room, so a
    // second block is used.
    const std::size_t tailLen = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(len) * 8u;
    // The bit count is stored little-endian in the last 8 bytes: len 3 gives 24, so tail[tailLen -
    // 8] is 0x18 and the rest are 0.
    for (int i = 0; i < 8; ++i) tail[tailLen - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    transform(st, tail);
    if (tailLen == 128) transform(st, tail + 64);

    static const char hex[] = "0123456789abcdef";
    // 32 characters: 4 words × 4 bytes × 2 digits.
    QString out(32, Qt::Uninitialized);
    QChar* o = out.data();
    for (u32 w : st) {
        for (int i = 0; i < 4; ++i) {
            // Each word is printed lowest byte first, high nibble before low: the starting word
            // 0x67452301 would print as "01234567".
            const unsigned b = (w >> (8 * i)) & 0xFF;
            *o++ = QLatin1Char(hex[b >> 4]);
            *o++ = QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

}  // namespace

QString CMD5::MD5(const QString& sMessage)
{
    // Passes the UTF-16 code units, and size() counts those units: a character outside the BMP
    // contributes two units, and digest keeps only each unit's low byte.
    return digest(sMessage.utf16(), static_cast<std::size_t>(sMessage.size()));
}

// Each byte is hashed as it is.
QString CMD5::MD5(QByteArrayView bytes) { return digest(bytes.data(), static_cast<std::size_t>(bytes.size())); }
