#pragma once
// The configuration file as one typed value: what each record says, decoded from the file's
// bytes and encoded back to them here and nowhere else. The lesson applies a configuration to
// its stores (reader.h); the setup tool edits one and writes it.

#include "configformat.h"
#include "content/switches.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace zorvik::config {

inline constexpr int kEntries = kValueCount; // switches, tasks or plan entries a file holds

// Everything the file says, value k of each list being switch, task or plan entry k + 1. A
// configuration left as constructed is the file of 600 zero bytes.
struct Configuration
{
    // Record 1: switch k + 1 is the lowest bit of v[k]; the tasks the catalogue keeps.
    std::array<bool, kEntries> switches{};
    std::int32_t keep = 0;
    // Record 2: task levels as stored (the lesson keeps the last digit); the tasks offered.
    std::array<std::int16_t, kEntries> levels{};
    std::int32_t offer = 0;
    // Record 3: guidance delays in seconds, before the level factor; the version x 100.
    std::array<std::int16_t, kEntries> delays{};
    std::int32_t version = 0;
    // Record 4: time limits in seconds, before the level factor; the version date as the number
    // yyyymmdd; the name of the lesson the file is for.
    std::array<std::int16_t, kEntries> limits{};
    std::int32_t date = 0;
    QString name;
    // Record 5: the reading factors of the plan entries. Record 6 says nothing.
    std::array<std::int16_t, kEntries> factors{};

    bool switchOn(content::Switch s) const
    {
        return switches[std::size_t(content::switchNumber(s) - 1)];
    }
    void setSwitch(content::Switch s, bool on)
    {
        switches[std::size_t(content::switchNumber(s) - 1)] = on;
    }
    friend bool operator==(const Configuration &, const Configuration &) = default;
};

struct DecodedConfiguration
{
    enum Status {
        Sound,       // the configuration is the file's
        WrongLength, // not exactly 600 bytes
        Damaged,     // a record's text length byte is above 15
    };
    Status status = WrongLength;
    Configuration configuration; // when Sound
    // When Damaged: the first record (1..6) whose text length is above 15, and that length.
    int damagedRecord = 0;
    int textLength = 0;
    // When Sound: the records (1..6) whose bytes hold more than the configuration carries (a
    // switch value other than 0 or 1, a text where none is read, bytes past the name, anything
    // in record 6...). Encoding the configuration gives the file back byte for byte when there
    // are none.
    QList<int> uncarriedRecords;
};

// Decodes the bytes of a configuration file; never reads past them.
DecodedConfiguration decodeConfiguration(QByteArrayView bytes);

// The 600 bytes of a configuration: switches as 0 or 1, texts only in record 4, unused fields 0.
// A name the file cannot hold (over 15 characters, or a character Windows-1251 has no code for;
// see encodeName) is written as the empty name.
QByteArray encodeConfiguration(const Configuration &configuration);

} // namespace zorvik::config
