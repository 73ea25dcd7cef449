/*
 * Converts the configuration file's raw bytes to and from Record values, and scrambles or
 * unscrambles the lesson name. Small readers take one byte, or a little-endian 16-bit or 32-bit
 * value, at an offset. decodeFile cuts the file into six 100-byte slices and hands each to
 * decodeRecord, while encodeFile joins encodeRecord's output in record order. Name handling works
 * on a Record that is already decoded.
 */
#include "configformat.h"

#include "core/cp1251.h"

namespace zorvik::config {
namespace {

std::uint8_t byteAt(QByteArrayView bytes, qsizetype offset)
{
    // The char is cast to uint8_t first, so bytes above 0x7F give 128..255 rather than negative
    // values before they are shifted.
    return static_cast<std::uint8_t>(bytes[offset]);
}

std::int16_t int16At(QByteArrayView bytes, qsizetype offset)
{
    // Low byte first: the bytes FE FF give 0xFFFE, which the cast turns into -2.
    const auto u = std::uint16_t(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8));
    return static_cast<std::int16_t>(u);
}

std::int32_t int32At(QByteArrayView bytes, qsizetype offset)
{
    const std::uint32_t u = std::uint32_t(byteAt(bytes, offset)) |
                            (std::uint32_t(byteAt(bytes, offset + 1)) << 8) |
                            (std::uint32_t(byteAt(bytes, offset + 2)) << 16) |
                            (std::uint32_t(byteAt(bytes, offset + 3)) << 24);
    return static_cast<std::int32_t>(u);
}

void putByte(QByteArray &out, qsizetype offset, std::uint32_t value)
{
    // Only the low eight bits are kept, so callers can pass a value shifted right by 8, 16 or 24
    // without masking it.
    out[offset] = static_cast<char>(value & 0xFFu);
}

} // namespace

std::optional<Record> decodeRecord(QByteArrayView bytes)
{
    if (bytes.size() != kRecordSize) return std::nullopt;
    Record r;
    // Value k lies at offset 2k, so the 40 values fill bytes 0..79, just ahead of the count at 80.
    for (int k = 0; k < kValueCount; ++k)
        r.values[k] = int16At(bytes, 2 * k);
    r.count = int32At(bytes, kCountOffset);
    // The length is stored as read, even above 15; callers judge whether it is valid.
    r.textLength = byteAt(bytes, kLengthOffset);
    for (int i = 0; i < kTextCapacity; ++i)
        r.text[i] = byteAt(bytes, kTextOffset + i);
    return r;
}

QByteArray encodeRecord(const Record &record)
{
    QByteArray out(kRecordSize, '\0');
    for (int k = 0; k < kValueCount; ++k) {
        const auto u = static_cast<std::uint16_t>(record.values[k]);
        putByte(out, 2 * k, u);
        putByte(out, 2 * k + 1, u >> 8);
    }
    const auto n = static_cast<std::uint32_t>(record.count);
    // b = 0..3 writes the count's bytes lowest first into offsets 80..83.
    for (int b = 0; b < 4; ++b)
        putByte(out, kCountOffset + b, n >> (8 * b));
    putByte(out, kLengthOffset, record.textLength);
    for (int i = 0; i < kTextCapacity; ++i)
        putByte(out, kTextOffset + i, record.text[i]);
    return out;
}

std::optional<Records> decodeFile(QByteArrayView bytes)
{
    if (bytes.size() != kFileSize) return std::nullopt;
    Records records;
    for (int r = 0; r < kRecordCount; ++r) {
        // Record r lies at r × 100; after the size check above, decodeRecord cannot fail here.
        const std::optional<Record> one = decodeRecord(bytes.sliced(r * kRecordSize, kRecordSize));
        if (!one) return std::nullopt;
        records[r] = *one;
    }
    return records;
}

QByteArray encodeFile(const Records &records)
{
    QByteArray out;
    out.reserve(kFileSize);
    for (const Record &r : records)
        out.append(encodeRecord(r));
    return out;
}

QString decodeName(const Record &record)
{
    // A damaged length byte such as 40 is clamped to 15, so the loop stays inside the 15-byte text
    // array.
    const int length = record.textLength <= kTextCapacity ? record.textLength : kTextCapacity;
    QString name;
    name.reserve(length);
    for (int i = 0; i < length; ++i)
        name.append(ui::fromCp1251Byte(std::uint8_t(record.text[i] ^ scrambleKey(i + 1))));
    return name;
}

bool encodeName(Record &record, const QString &name, QString *error)
{
    if (name.size() > kTextCapacity) {
        if (error) *error = QStringLiteral("името е по-дълго от %1 знака").arg(kTextCapacity);
        return false;
    }
    // The text is built in a local array and copied in only on success, so a failure leaves the
    // record unchanged; zero-initialisation gives the trailing zero bytes.
    std::array<std::uint8_t, kTextCapacity> text{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const int code = ui::cp1251Code(name.at(i));
        if (code < 0) {
            if (error)
                *error =
                    QStringLiteral("знакът „%1“ в името няма код в Windows-1251").arg(name.at(i));
            return false;
        }
        text[std::size_t(i)] = std::uint8_t(code ^ scrambleKey(int(i) + 1));
    }
    record.text = text;
    record.textLength = std::uint8_t(name.size());
    return true;
}

} // namespace zorvik::config
