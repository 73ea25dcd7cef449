/*
 * Maps the typed Configuration onto the six records and back, and checks a file's bytes before
 * trusting them. decodeConfiguration rejects a wrong length, then any record whose text length is
 * above 15. It decodes the rest through fromRecords and re-encodes the result with toRecords, so
 * it can list the records whose bytes the configuration cannot reproduce. encodeConfiguration is
 * toRecords followed by encodeFile.
 */
#include "configuration.h"

namespace zorvik::config {
namespace {

Records toRecords(const Configuration &c)
{
    // Value-initialised, so record 6 and every count or text not set below stays zero.
    Records r{};
    Record &switches = r[kSwitchRecord - 1];
    for (int k = 0; k < kEntries; ++k)
        switches.values[std::size_t(k)] = c.switches[std::size_t(k)] ? 1 : 0;
    switches.count = c.keep;
    r[kLevelRecord - 1].values = c.levels;
    r[kLevelRecord - 1].count = c.offer;
    r[kDelayRecord - 1].values = c.delays;
    r[kDelayRecord - 1].count = c.version;
    Record &limits = r[kLimitRecord - 1];
    limits.values = c.limits;
    limits.count = c.date;
    // When the name does not fit, encodeName leaves the record's text zeroed with length 0.
    encodeName(limits, c.name); // left empty when the name does not fit
    r[kReadingRecord - 1].values = c.factors;
    return r;
}

Configuration fromRecords(const Records &r)
{
    Configuration c;
    const Record &switches = r[kSwitchRecord - 1];
    for (int k = 0; k < kEntries; ++k)
        c.switches[std::size_t(k)] = (switches.values[std::size_t(k)] & 1) != 0;
    c.keep = switches.count;
    c.levels = r[kLevelRecord - 1].values;
    c.offer = r[kLevelRecord - 1].count;
    c.delays = r[kDelayRecord - 1].values;
    c.version = r[kDelayRecord - 1].count;
    c.limits = r[kLimitRecord - 1].values;
    c.date = r[kLimitRecord - 1].count;
    c.name = decodeName(r[kLimitRecord - 1]);
    c.factors = r[kReadingRecord - 1].values;
    return c;
}

} // namespace

DecodedConfiguration decodeConfiguration(QByteArrayView bytes)
{
    DecodedConfiguration out;
    const std::optional<Records> records = decodeFile(bytes);
    if (!records) {
        out.status = DecodedConfiguration::WrongLength;
        return out;
    }
    // All six lengths are checked, even those whose text is never read.
    for (int r = 1; r <= kRecordCount; ++r) {
        const Record &record = (*records)[std::size_t(r - 1)];
        if (!record.textLengthValid()) {
            out.status = DecodedConfiguration::Damaged;
            out.damagedRecord = r;
            out.textLength = record.textLength;
            return out;
        }
    }
    out.status = DecodedConfiguration::Sound;
    out.configuration = fromRecords(*records);
    // Round trip: a stored switch value 3 decodes as on and re-encodes as 1, so record 1 differs
    // and is listed.
    const Records carried = toRecords(out.configuration);
    for (int r = 1; r <= kRecordCount; ++r) {
        if (!(carried[std::size_t(r - 1)] == (*records)[std::size_t(r - 1)]))
            out.uncarriedRecords.append(r);
    }
    return out;
}

QByteArray encodeConfiguration(const Configuration &configuration)
{
    return encodeFile(toRecords(configuration));
}

} // namespace zorvik::config
