// The typed configuration and its bytes, linked against the widget-free library alone.

#include "config/configuration.h"
#include "content/switches.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

using namespace zorvik;
using namespace zorvik::config;

namespace {

using Change = std::function<void(Configuration &)>;

// The file of a configuration with one change, every other byte 0.
QByteArray fileWith(const Change &change)
{
    // Starts from a default-constructed configuration, which the "nothing" row shows encodes to
    // kFileSize zero bytes, so any non-zero byte in the result comes from the change alone.
    Configuration c;
    change(c);
    return encodeConfiguration(c);
}

// A sound file: name KAVRI4, a few values, the rest 0.
QByteArray soundFile()
{
    // Five fields set to non-zero values in different records give the decoding tests a file whose
    // carried bytes differ from zero, so a byte lost or moved by decoding shows up.
    return fileWith([](Configuration &c) {
        c.name = QStringLiteral("KAVRI4");
        c.switches[0] = true;
        c.keep = 15;
        c.offer = 10;
        c.levels[0] = 2;
    });
}

} // namespace

// Registers the std::function alias with Qt's meta-type system so it can be a QTest data column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(Change)

class TestConfiguration : public QObject
{
    Q_OBJECT

  private slots:
    // Each field lands at its place in its record, little-endian, and nowhere else.
    void fieldBytes_data()
    {
        // Each row is a change, the offset of its first written byte, and the expected bytes as
        // hex text. Two hex digits make one byte, which is why fieldBytes halves the string
        // length.
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes"); // hexadecimal
        auto row = [](const char *name, Change change, int offset, const char *hex) {
            QTest::newRow(name) << change << offset << QByteArray(hex);
        };
        // An empty change with an empty hex string checks that the default configuration encodes
        // to all zeros.
        row(
            "nothing", [](Configuration &) {}, 0, "");
        row(
            "switch 1", [](Configuration &c) { c.switches[0] = true; }, 0, "0100");
        row(
            "switch 40", [](Configuration &c) { c.switches[39] = true; }, 78, "0100");
        // The 32-bit -1 appears as four 0xFF bytes, so signed values are stored in two's
        // complement.
        row(
            "kept -1", [](Configuration &c) { c.keep = -1; }, 80, "ffffffff");
        row(
            "level -13 of task 1", [](Configuration &c) { c.levels[0] = -13; }, 100, "f3ff");
        row(
            "offered 7", [](Configuration &c) { c.offer = 7; }, 180, "07000000");
        row(
            "delay of task 40", [](Configuration &c) { c.delays[39] = 0x1234; }, 278, "3412");
        // Worked example: 150 is 0x96, so the four little-endian bytes at offset 280 are 96 00 00
        // 00.
        row(
            "version 150", [](Configuration &c) { c.version = 150; }, 280, "96000000");
        row(
            "limit 60 of task 1", [](Configuration &c) { c.limits[0] = 60; }, 300, "3c00");
        // The integer here is 0x0135295D, so its low byte 5D is written first and 01 last.
        row(
            "date", [](Configuration &c) { c.date = 20261213; }, 380, "5d293501");
        // The first byte is the text length, 2 for the two characters, followed by one byte per
        // character.
        row(
            "name AB", [](Configuration &c) { c.name = QStringLiteral("AB"); }, 384, "020b09");
        row(
            "factor 10 of entry 1", [](Configuration &c) { c.factors[0] = 10; }, 400, "0a00");
        // The int16 minimum 0x8000 shows as 00 80, low byte first; entry 40 at 478 means the
        // entries step by two from 400.
        row(
            "factor of entry 40",
            [](Configuration &c) { c.factors[39] = std::numeric_limits<std::int16_t>::min(); }, 478,
            "0080");
    }
    void fieldBytes()
    {
        QFETCH(Change, change);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QByteArray expected(kFileSize, '\0');
        // Overwrites bytes.size() / 2 zero bytes at offset with the decoded hex, so the length
        // stays kFileSize; comparing hex strings makes a failure print readable bytes.
        expected.replace(offset, bytes.size() / 2, QByteArray::fromHex(bytes));
        QCOMPARE(fileWith(change).toHex(), expected.toHex());
    }

    // Whatever a configuration says comes back from its bytes, and nothing is left over.
    void roundTrips_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("all zero") << Change([](Configuration &) {});
        QTest::newRow("every switch on") << Change([](Configuration &c) { c.switches.fill(true); });
        // Sets switches through setSwitch with named switches rather than by index, and fills
        // every array with one value, so the round trip covers a file with every field set.
        QTest::newRow("the lesson's file") << Change([](Configuration &c) {
            c.name = QStringLiteral("KAVRI4");
            c.setSwitch(content::Switch::TaskList, true);
            c.setSwitch(content::Switch::ScrambledTexts, true);
            c.keep = 15;
            c.offer = 10;
            c.levels.fill(1);
            c.delays.fill(20);
            c.limits.fill(60);
            c.factors.fill(1);
            c.version = 96;
            c.date = 20261213;
        });
        // Pushes each 16-bit and 32-bit field to the ends of its range, so a sign or width error
        // in encoding or decoding changes the value.
        QTest::newRow("extremes") << Change([](Configuration &c) {
            using I16 = std::numeric_limits<std::int16_t>;
            using I32 = std::numeric_limits<std::int32_t>;
            c.levels.fill(I16::min());
            c.delays.fill(I16::max());
            c.limits.fill(-1);
            c.factors.fill(I16::min());
            c.keep = I32::min();
            c.offer = I32::max();
            c.version = -1;
            c.date = I32::max();
        });
        // Fifteen Cyrillic characters; nameTheFileCannotHold shows sixteen is too many, so this is
        // the longest name that survives.
        QTest::newRow("cyrillic name of 15")
            << Change([](Configuration &c) { c.name = QStringLiteral("ЗОРВИКУРОКАБВГД"); });
        QTest::newRow("euro sign in the name")
            << Change([](Configuration &c) { c.name = QStringLiteral("€1"); });
    }
    void roundTrips()
    {
        QFETCH(Change, change);
        Configuration c;
        change(c);
        // Encodes, then decodes: the result must compare equal to the original, and no record may
        // be reported as holding bytes the configuration cannot carry.
        const DecodedConfiguration d = decodeConfiguration(encodeConfiguration(c));
        QCOMPARE(d.status, DecodedConfiguration::Sound);
        QVERIFY(d.configuration == c);
        QCOMPARE(d.uncarriedRecords, QList<int>());
    }

    // Bytes the configuration has no place for: decoded as the lesson reads them, with the
    // records they are in named.
    void uncarriedBytes_data()
    {
        // Each row lists byte offsets to overwrite in the sound file, the byte written there, the
        // expected first switch after decoding, and the 1-based records expected in
        // uncarriedRecords.
        QTest::addColumn<QList<int>>("offsets"); // each set to 1, or to its value below
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("switch1");
        QTest::addColumn<QList<int>>("uncarried");
        QTest::newRow("none") << QList<int>{} << 0 << true << QList<int>{};
        // Values 2 and 3 show the first switch is not read as simply non-zero: 2 decodes as off
        // and 3 as on, and both mark record 1 as holding a value the configuration does not keep.
        QTest::newRow("switch value 2") << QList<int>{0} << 2 << false << QList<int>{1};
        QTest::newRow("switch value 3") << QList<int>{0} << 3 << true << QList<int>{1};
        // 0xFF in both bytes 0 and 1 makes the 16-bit little-endian value -1, which decodes as on.
        QTest::newRow("switch value -1") << QList<int>{0, 1} << 0xFF << true << QList<int>{1};
        QTest::newRow("a text in record 1") << QList<int>{84, 85} << 1 << true << QList<int>{1};
        // Offset 391 lies in record 4 just after the six name bytes of KAVRI4, so the name still
        // decodes while the record is reported.
        QTest::newRow("a byte past the name") << QList<int>{391} << 1 << true << QList<int>{4};
        QTest::newRow("record 5's count") << QList<int>{480} << 7 << true << QList<int>{5};
        // Offsets 2 and 599 fall in the first and last records, and uncarriedRecords lists them in
        // ascending order.
        QTest::newRow("records 1 and 6") << QList<int>{2, 599} << 2 << true << QList<int>{1, 6};
        // Value 13 at offset 100 is the low byte of level 1, a value the configuration holds, so
        // no record is named.
        QTest::newRow("level 13 is carried") << QList<int>{100} << 13 << true << QList<int>{};
    }
    void uncarriedBytes()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, value);
        QFETCH(bool, switch1);
        QFETCH(QList<int>, uncarried);
        QByteArray bytes = soundFile();
        for (const int at : offsets)
            bytes[at] = char(value);
        const DecodedConfiguration d = decodeConfiguration(bytes);
        QCOMPARE(d.status, DecodedConfiguration::Sound);
        QCOMPARE(d.configuration.switches[0], switch1);
        QCOMPARE(d.configuration.name, QStringLiteral("KAVRI4"));
        QCOMPARE(d.uncarriedRecords, uncarried);
        // What is carried comes back where it was; the rest is written as the lesson reads it.
        const QByteArray again = encodeConfiguration(d.configuration);
        // Splits both files into kRecordCount records of kRecordSize bytes; a record must match
        // its source exactly when it is not in uncarried, so re-encoding rewrites only the records
        // that held uncarried bytes.
        for (int r = 1; r <= kRecordCount; ++r)
            QCOMPARE(again.mid((r - 1) * kRecordSize, kRecordSize) ==
                         bytes.mid((r - 1) * kRecordSize, kRecordSize),
                     !uncarried.contains(r));
    }

    void unfitFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("length");
        const QByteArray sound = soundFile();
        // Copies the sound file and writes each requested length byte at kLengthOffset inside its
        // 1-based record.
        auto withLengths = [&](QList<std::pair<int, int>> lengths) {
            QByteArray b = sound;
            for (const auto &[record, length] : lengths)
                b[(record - 1) * kRecordSize + kLengthOffset] = char(length);
            return b;
        };
        // A file one byte short or long is rejected like an empty one, with damagedRecord and
        // textLength left at 0.
        QTest::newRow("empty") << QByteArray() << int(DecodedConfiguration::WrongLength) << 0 << 0;
        QTest::newRow("599 bytes")
            << sound.left(599) << int(DecodedConfiguration::WrongLength) << 0 << 0;
        QTest::newRow("601 bytes")
            << sound + '\0' << int(DecodedConfiguration::WrongLength) << 0 << 0;
        QTest::newRow("length 16 in record 2")
            << withLengths({{2, 16}}) << int(DecodedConfiguration::Damaged) << 2 << 16;
        QTest::newRow("length 255 in record 6")
            << withLengths({{6, 255}}) << int(DecodedConfiguration::Damaged) << 6 << 255;
        // With records 5 and 3 both damaged, the lower record number is reported, so the scan goes
        // by record order, not by the order the bytes were changed.
        QTest::newRow("the first damaged record is named")
            << withLengths({{5, 20}, {3, 16}}) << int(DecodedConfiguration::Damaged) << 3 << 16;
        // Length 15 is accepted in every record, while 16 is already damaged, so 15 is the largest
        // sound length.
        QTest::newRow("length 15 everywhere is sound")
            << withLengths({{1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}, {6, 15}})
            << int(DecodedConfiguration::Sound) << 0 << 0;
    }
    void unfitFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, record);
        QFETCH(int, length);
        const DecodedConfiguration d = decodeConfiguration(bytes);
        QCOMPARE(int(d.status), status);
        QCOMPARE(d.damagedRecord, record);
        QCOMPARE(d.textLength, length);
        // A rejected file yields a default-constructed configuration, so callers never see partly
        // decoded values.
        if (d.status != DecodedConfiguration::Sound) QVERIFY(d.configuration == Configuration());
    }

    // A name the file cannot hold is written as the empty name; the other values are kept.
    void nameTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        // Sixteen characters exceed the name length a record accepts.
        QTest::newRow("16 characters") << QStringLiteral("ABCDEFGHIJKLMNOP");
        // ö has no Windows-1251 code, so the whole name is dropped rather than written in part.
        QTest::newRow("no Windows-1251 code") << QStringLiteral("Zörvik");
    }
    void nameTheFileCannotHold()
    {
        QFETCH(QString, name);
        Configuration c;
        c.name = name;
        c.keep = 9;
        c.limits[3] = 44;
        const DecodedConfiguration d = decodeConfiguration(encodeConfiguration(c));
        QCOMPARE(d.status, DecodedConfiguration::Sound);
        // The name comes back empty while keep and limits[3] survive, so only the name is lost.
        QCOMPARE(d.configuration.name, QString());
        QCOMPARE(d.configuration.keep, 9);
        QCOMPARE(d.configuration.limits[3], std::int16_t(44));
    }

    // The switch table has a row for each switch the lesson reads (1, 3..26 and 31), each with
    // its words and a group; a number the lesson does not read has none.
    void switchTable()
    {
        // Expected numbers are 1, 3 to 26, and 31; 2 and 27 to 30 have no row.
        QList<int> expected{1};
        for (int n = 3; n <= 26; ++n)
            expected << n;
        expected << 31;
        QList<int> numbers;
        for (const content::SwitchRow &row : content::kSwitches) {
            numbers << content::switchNumber(row.which);
            QVERIFY(!content::switchMeaning(row.which).isEmpty());
            QVERIFY(!content::switchHelp(row.which).isEmpty());
            QVERIFY(!content::switchGroupTitle(row.group).isEmpty());
        }
        // Sorting makes the check independent of row order; a duplicate row would lengthen the
        // list and fail the comparison.
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, expected);
        // A switch the table lacks, such as 2 or 40, gives empty words instead of failing.
        QCOMPARE(content::switchMeaning(content::Switch(2)), QString());
        QCOMPARE(content::switchHelp(content::Switch(40)), QString());
    }
};

// Creates only a core application; nothing in these tests needs fonts or windows.
QTEST_GUILESS_MAIN(TestConfiguration)
#include "test_configuration.moc"
