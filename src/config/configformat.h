#pragma once
// The bytes of the configuration file, beneath the typed configuration (configuration.h) that
// the lesson and the teacher's setup tool both decode and encode: six 100-byte records, each 40
// signed 16-bit values, a signed 32-bit count, a text length byte and 15 scrambled text bytes,
// all integers little-endian.
//
// Nothing here touches a file or the lesson's stores; every function works on the bytes it is
// given and never reads past them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zorvik::config {

inline constexpr int kRecordCount = 6;
inline constexpr int kRecordSize = 100;
inline constexpr int kFileSize = kRecordCount * kRecordSize; // 600
inline constexpr int kValueCount = 40;
inline constexpr int kCountOffset = 80;  // int32 count n
inline constexpr int kLengthOffset = 84; // uint8 text length L
inline constexpr int kTextOffset = 85;   // 15 scrambled text bytes
inline constexpr int kTextCapacity = 15;

// The record numbers (1-based, as the file's layout counts them).
inline constexpr int kSwitchRecord = 1;  // v: switch bits; n: tasks the catalogue keeps
inline constexpr int kLevelRecord = 2;   // v: level digits; n: tasks offered
inline constexpr int kDelayRecord = 3;   // v: guidance delays; n: version x 100
inline constexpr int kLimitRecord = 4;   // v: time limits; n: version date; text: lesson name
inline constexpr int kReadingRecord = 5; // v: reading factors of the plan entries

// The name scrambling: the character at 1-based position i is stored as its Windows-1251
// byte XOR key(i), key(i) = (i + kScrambleAddend) mod kScrambleModulus. These two constants
// are defined here only; the reader and the setup tool both take them from this header.
inline constexpr int kScrambleAddend = 73;
inline constexpr int kScrambleModulus = 229;
static_assert(kScrambleModulus > 0 && kScrambleModulus <= 255);

constexpr std::uint8_t scrambleKey(int position)
{
    return std::uint8_t((position + kScrambleAddend) % kScrambleModulus);
}

// One 100-byte record, decoded. textLength is the byte as stored (0..255); only a value of
// 0..15 belongs to a sound file.
struct Record
{
    std::array<std::int16_t, kValueCount> values{};
    std::int32_t count = 0;
    std::uint8_t textLength = 0;
    std::array<std::uint8_t, kTextCapacity> text{}; // scrambled bytes, as stored

    bool textLengthValid() const { return textLength <= kTextCapacity; }
    friend bool operator==(const Record &, const Record &) = default;
};

using Records = std::array<Record, kRecordCount>; // element r - 1 is record r

// Decodes a record from exactly kRecordSize bytes; another size gives nothing.
std::optional<Record> decodeRecord(QByteArrayView bytes);
// The kRecordSize bytes of a record.
QByteArray encodeRecord(const Record &record);

// Decodes the six records of a file of exactly kFileSize bytes; another size gives nothing.
std::optional<Records> decodeFile(QByteArrayView bytes);
// The kFileSize bytes of six records.
QByteArray encodeFile(const Records &records);

// The record's text: the first L stored bytes unscrambled and read as Windows-1251. A length
// byte above 15 is read as 15 here (callers treat such a file as damaged before using it).
QString decodeName(const Record &record);

// Stores a name as the record's scrambled text. Fails, leaving the record unchanged and saying
// why in *error, when the name is longer than 15 characters or holds a character that
// Windows-1251 has no code for. Text bytes past the name are set to 0.
bool encodeName(Record &record, const QString &name, QString *error = nullptr);

} // namespace zorvik::config
