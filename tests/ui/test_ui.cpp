#include "ui/colour.h"
#include "ui/cp1251.h"
#include "ui/drive.h"
#include "ui/linebreaks.h"
#include "ui/numtext.h"
#include "ui/twips.h"
#include "ui/widgets.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace zorvik::ui;

class TestUi : public QObject
{
    Q_OBJECT
  private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "42" << 42.0;
        QTest::newRow("leading blanks") << "   96" << 96.0;
        QTest::newRow("sign") << "-13" << -13.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("fraction") << "0.9" << 0.9;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("second point stops") << "1.5.3" << 1.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("blank then text") << "  x1" << 0.0;
        QTest::newRow("switch item") << "1 - няма" << 1.0;
        QTest::newRow("lone sign") << "-" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(zorvik::ui::leadingNumber(text), value);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("half down to even") << 2.5 << qint64(2);
        QTest::newRow("half up to even") << 3.5 << qint64(4);
        QTest::newRow("negative half") << -2.5 << qint64(-2);
        QTest::newRow("below half") << 4999.4 << qint64(4999);
        QTest::newRow("above half") << 10.6 << qint64(11);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(zorvik::ui::roundHalfEven(value), rounded);
    }

    void numberFormats()
    {
        QCOMPARE(leadingBlank(96), QString(" 96"));
        QCOMPARE(leadingBlank(0), QString(" 0"));
        QCOMPARE(leadingBlank(-3), QString("-3"));
        QCOMPARE(shortDecimal(12), QString("12"));
        QCOMPARE(shortDecimal(11.25), QString("11.25"));
        QCOMPARE(shortDecimal(9.75), QString("9.75"));
        QCOMPARE(leadingTruncated(u"0.9"), qint64(0));
        QCOMPARE(leadingTruncated(u"-2.7"), qint64(-2));
    }

    void versionText_data()
    {
        QTest::addColumn<double>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("96") << 96.0 << " .96";
        QTest::newRow("150") << 150.0 << " 1.5";
        QTest::newRow("300") << 300.0 << " 3";
        QTest::newRow("0") << 0.0 << " 0";
        QTest::newRow("-5") << -5.0 << "-.05";
        QTest::newRow("-250") << -250.0 << "-2.5";
        QTest::newRow("123") << 123.0 << " 1.23";
    }
    void versionText()
    {
        QFETCH(double, hundredths);
        QFETCH(QString, text);
        QCOMPARE(zorvik::ui::versionText(hundredths), text);
    }

    void cp1251RoundTrip()
    {
        const QString text = QStringLiteral("Условие на задачата: ЁёЇї №5 – “x” €\r\n");
        const QByteArray bytes = toCp1251(text);
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(fromCp1251(bytes), text);
        QCOMPARE(quint8(toCp1251(QStringLiteral("А")).at(0)), quint8(0xC0));
        QCOMPARE(quint8(toCp1251(QStringLiteral("я")).at(0)), quint8(0xFF));
        QCOMPARE(quint8(toCp1251(QStringLiteral("№")).at(0)), quint8(0xB9));
        // every byte but the unassigned 0x98 maps to a character and back
        for (int b = 0; b < 256; ++b) {
            if (b == 0x98) continue;
            QCOMPARE(cp1251Code(fromCp1251Byte(uchar(b))), b);
        }
    }

    void cp1251Unmappable()
    {
        // Characters without a code become "?", one each, and nothing else is lost.
        QCOMPARE(toCp1251(QStringLiteral("a中b")), QByteArray("a?b"));
        QCOMPARE(toCp1251(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
        QCOMPARE(toCp1251(QStringLiteral("Ωж")), QByteArray("?\xE6"));
        QCOMPARE(cp1251Code(QChar(0xFFFD)), -1);
    }

    void colours()
    {
        QCOMPARE(rgbValue(128, 0, 0), 128);
        QCOMPARE(rgbValue(0, 128, 0), 32768);
        QCOMPARE(rgbValue(128, 128, 128), 8421504);
        QCOMPARE(toQColor(rgbValue(202, 202, 205)), QColor(202, 202, 205));
        QCOMPARE(fromQColor(QColor(0, 192, 0)), 49152);
        QVERIFY(isSystemColour(kWindowTextColour));
        QVERIFY(kWindowTextColour < 0);
        QVERIFY(!isSystemColour(16777215));
        QPalette palette;
        palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
        QCOMPARE(toQColor(kWindowTextColour, palette), QColor(1, 2, 3));
    }

    void controlKeepsColourReference()
    {
        QLabel label;
        setTextColour(&label, kWindowTextColour);
        setBackground(&label, rgbValue(0, 128, 0));
        QCOMPARE(textColourValue(&label), kWindowTextColour);
        QCOMPARE(backgroundValue(&label), 32768);
        QCOMPARE(label.palette().color(QPalette::Window), QColor(0, 128, 0));
    }

    void transparentControlStaysTransparent()
    {
        QLabel overlay;
        setTransparent(&overlay);
        setBackground(&overlay, rgbValue(0, 128, 0));
        QCOMPARE(backgroundValue(&overlay), 32768); // the value is kept
        QVERIFY(!overlay.autoFillBackground());     // but nothing is painted
    }

    void driveTypes_data()
    {
        QTest::addColumn<qulonglong>("magic");
        QTest::addColumn<int>("type");
        QTest::newRow("ext4") << 0xEF53ull << int(DriveFixed);
        QTest::newRow("overlay") << 0x794C7630ull << int(DriveFixed);
        QTest::newRow("btrfs") << 0x9123683Eull << int(DriveFixed);
        QTest::newRow("vfat") << 0x4D44ull << int(DriveRemovable);
        QTest::newRow("exfat") << 0x2011BAB0ull << int(DriveRemovable);
        QTest::newRow("nfs") << 0x6969ull << int(DriveNetwork);
        QTest::newRow("cifs") << 0xFF534D42ull << int(DriveNetwork);
        QTest::newRow("smb2") << 0xFE534D42ull << int(DriveNetwork);
        QTest::newRow("iso9660") << 0x9660ull << int(DriveCdRom);
        QTest::newRow("udf") << 0x15013346ull << int(DriveCdRom);
        QTest::newRow("tmpfs") << 0x01021994ull << int(DriveRamDisk);
        QTest::newRow("ramfs") << 0x858458F6ull << int(DriveRamDisk);
        QTest::newRow("unknown") << 0x12345678ull << int(DriveUndetermined);
    }
    void driveTypes()
    {
        QFETCH(qulonglong, magic);
        QFETCH(int, type);
        QCOMPARE(int(driveTypeFromFileSystem(magic)), type);
        QCOMPARE(writableDrive(DriveType(type)), type == DriveFixed || type == DriveRemovable);
    }

    void driveProbeSeam()
    {
        setDriveTypeProbe([](const QString &) { return DriveCdRom; });
        QCOMPARE(driveTypeOf(QStringLiteral(".")), DriveCdRom);
        setDriveTypeProbe(nullptr);
        QVERIFY(driveTypeOf(QStringLiteral("/nonexistent/dir")) == DriveUndetermined);
    }

    void twipsAndPixels()
    {
        QCOMPARE(toPixels(1440, 96), 96);
        QCOMPARE(toPixels(11880, 96), 792);
        QCOMPARE(toPixels(15, 96), 1);
        QCOMPARE(toPixels(11880, 192), 1584);
        QCOMPARE(toTwips(792, 96), 11880.0f);
        QCOMPARE(toTwips(96, 144), 960.0f);
    }

    void lineBreaks()
    {
        QCOMPARE(toCrLf("a\nb\r\nc\n"), QString("a\r\nb\r\nc\r\n"));
        QCOMPARE(toCrLf("\n\n"), QString("\r\n\r\n"));
        QCOMPARE(toCrLf("a\rb"), QString("a\rb"));
        QCOMPARE(toCrLf("\nx\r\r\n"), QString("\r\nx\r\r\n"));
        QCOMPARE(toCrLf(""), QString(""));
        QCOMPARE(displayText("\r\nline 1\r\nline 2"), QString("\nline 1\nline 2"));
        // What a pupil types comes back with CR LF, whatever the field keeps inside.
        QPlainTextEdit field;
        field.setPlainText("x > 0\nда");
        QTest::keyClick(&field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Return);
        field.insertPlainText("не");
        QCOMPARE(fieldText(&field), QString("x > 0\r\nда\r\nне"));
    }

    void captionsKeepAmpersand()
    {
        QAction action;
        const QString stored = QStringLiteral("Използвана литература & Internet site");
        setCaption(&action, stored);
        QCOMPARE(action.text(), QStringLiteral("Използвана литература && Internet site"));
        QCOMPARE(caption(&action), stored);
    }
};

QTEST_MAIN(TestUi)
#include "test_ui.moc"
