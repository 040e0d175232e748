// The install tree: cmake --install into a scratch DESTDIR, then the desktop's validators and the
// icon files, which must be the face.

#include "support/facecolours.h"
#include "window/face.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The build supplies the id as a string literal. The installed desktop, metainfo and icon files
// are all looked up under it, and the desktop entry's Icon key must equal it.
const QString kAppId = QStringLiteral(WORDROP_APP_ID);

} // namespace

// The tree is installed once, in initTestCase(), and the tests after it just read it. If that step
// fails, Qt Test runs none of them.
class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installsTheProgramAndItsDesktopFiles();
    void validatorsPass_data();
    void validatorsPass();
    void desktopEntryNamesTheInstalledProgramAndIcon();
    void themeIconsAreTheFace_data();
    void themeIconsAreTheFace();

private:
    // Takes a path relative to the prefix. DESTDIR is put in front of the prefix /usr, so share/x
    // is found at usr/share/x below the scratch directory.
    QString installed(const QString &path) const
    {
        return m_root.filePath(QStringLiteral("usr/") + path);
    }

    // Made with the test object and removed, with its contents, when that object is destroyed.
    QTemporaryDir m_root;
};

void TestInstall::initTestCase()
{
    // Must come before the install: without a valid directory the path is empty, and an empty
    // DESTDIR would send the files to the real /usr.
    QVERIFY(m_root.isValid());
    QProcess install;
    // Begins with the inherited variables because setProcessEnvironment() replaces the whole set,
    // PATH included.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), m_root.path());
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(WORDROP_CMAKE),
                  { QStringLiteral("--install"), QStringLiteral(WORDROP_BUILD_DIR),
                    QStringLiteral("--prefix"), QStringLiteral("/usr") });
    // Also false if cmake could not be started.
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
}

void TestInstall::installsTheProgramAndItsDesktopFiles()
{
    // The program must be executable too; for the other files, existing is enough.
    const QFileInfo program(installed(QStringLiteral(WORDROP_BINDIR "/wordrop")));
    QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(program.filePath()));
    for (const QString &file :
         { QStringLiteral("share/applications/%1.desktop").arg(kAppId),
           QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId),
           QStringLiteral("share/icons/hicolor/16x16/apps/%1.png").arg(kAppId),
           QStringLiteral("share/icons/hicolor/32x32/apps/%1.png").arg(kAppId) })
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
}

void TestInstall::validatorsPass_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
            << "desktop-file-validate"
            << QStringList { installed(
                       QStringLiteral("share/applications/%1.desktop").arg(kAppId)) };
    // The --no-net option keeps the result independent of a network connection.
    QTest::newRow("AppStream metainfo")
            << "appstreamcli"
            << QStringList {
                   "validate", "--no-net",
                   installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId))
               };
}

void TestInstall::validatorsPass()
{
    QFETCH(QString, validator);
    QFETCH(QStringList, arguments);
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validator, arguments);
    // A validator that is not installed fails the test instead of skipping it, and is reported
    // apart from a file that does not pass.
    QVERIFY2(check.waitForStarted(), qPrintable(validator + QStringLiteral(" is not installed")));
    QVERIFY(check.waitForFinished(60000));
    // Read once into a variable, since readAll() empties the buffer and two checks need the text.
    const QByteArray output = check.readAll();
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             output.constData());
    // desktop-file-validate passes files with hints; none is wanted either.
    QVERIFY2(!output.contains("error") && !output.contains("warning"), output.constData());
}

void TestInstall::desktopEntryNamesTheInstalledProgramAndIcon()
{
    QSettings entry(installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId)),
                    QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QString exec = entry.value(QStringLiteral("Exec")).toString();
    // The whole Exec value is taken as a file name in the program directory, so an argument or a
    // field code such as %U in it would fail here.
    QVERIFY2(QFileInfo(installed(QStringLiteral(WORDROP_BINDIR "/") + exec)).isExecutable(),
             qPrintable(exec));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), kAppId);
}

void TestInstall::themeIconsAreTheFace_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16x16") << 16;
    QTest::newRow("32x32") << 32;
}

void TestInstall::themeIconsAreTheFace()
{
    QFETCH(int, size);
    // The first arg() fills both places marked %1, giving 16x16 for a size of 16.
    const QString file = installed(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
    // A file that cannot be read as PNG gives a null image, which the size comparison stops before
    // any pixel is read. The conversion gives straight, not premultiplied, alpha whatever format
    // the file uses.
    const QImage icon = QImage(file, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The face tables are indexed by row first, then column, while pixel() takes x first.
            const char symbol = size == 32 ? face::kLarge[size_t(y)][size_t(x)]
                                           : face::kSmall[size_t(y)][size_t(x)];
            const QRgb want = expected::faceArgb(symbol);
            // Where the face is transparent only the alpha is compared, because the colour stored
            // under zero alpha is never seen and may differ.
            if (qAlpha(want) == 0)
                QVERIFY2(qAlpha(icon.pixel(x, y)) == 0,
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            else
                QCOMPARE(icon.pixel(x, y), want);
        }
    }
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
