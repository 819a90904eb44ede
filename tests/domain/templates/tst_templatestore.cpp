// Template storage on a SQLite file, without the program or a window.

#include "data/paths.h"
#include "domain/cheques/chequetexts.h"
#include "domain/printing/chequepage.h"
#include "domain/templates/templatefile.h"
#include "domain/templates/templatepicture.h"
#include "domain/templates/templatestore.h"

#include "common/prepareddatabase.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::Literals::StringLiterals;

class TestTemplateStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templateStatementsInTsql();
    void templateListStatementsInTsql();
    void init();
    void cleanup();

    void seedsTheBuiltInTemplatesOnce();
    void savedTemplateReadsBackAsSaved();
    void newTitleTakenMeanwhileIsRefused();
    void failedSaveLeavesTheTemplateAsItWas();
    void movesSwapNeighbours();
    void removeTakesItsItems();
    void fieldsReadBackAsSaved();
    void fieldsMadeLaterOnlyForUntouchedBuiltIns();
    void withoutTheFieldsTableTemplatesStillSave();
    void pictureKeptByTheFirstThatFindsIt();
    void pictureFoundBesideTheProgramByItsName_data();
    void pictureFoundBesideTheProgramByItsName();
    void missingPictureSaysWhereItWasLookedFor();
    void picturesOnlyFromRegularFiles_data();
    void picturesOnlyFromRegularFiles();
    void chosenPictureSavedAndRemovedWithItsTemplate();
    void largeScanKeptAtThreeHundredDpi();
    void templateFileCarriesItToAnotherDatabase();
    void badTemplateFilesAreRefused_data();
    void badTemplateFilesAreRefused();
    void templateFileIsTheSameOnEverySystem();

private:
    // Reads through sqliteColumn on the database file, not through the store's Query, and takes
    // the first row; an empty result gives an invalid QVariant, so the count reads as 0.
    int count(const QString &statement) const { return sqliteColumn(m_db.file, statement).value(0).toInt(); }

    // Made by init and dropped by cleanup; query() hands out the Query it holds, which each
    // TemplateStore only borrows, so a store must not outlive the current test.
    PreparedDatabase m_db;
    Query *query() const { return m_db.q.get(); }
};

void TestTemplateStore::init()
{
    m_db.make();
}

void TestTemplateStore::cleanup()
{
    m_db.drop();
}

void TestTemplateStore::seedsTheBuiltInTemplatesOnce()
{
    // The four seeded templates and their 24 items together are the baseline that the other tests
    // count from.
    QCOMPARE(count(u"select count(*) from Cheque"_s), 4);
    QCOMPARE(count(u"select count(*) from ChequeItems"_s), 24);
    // Tables that are there are left alone.
    TemplateStore(*query()).seed(false, false, BuiltInTemplates(), m_db.dir->path() + u'/', [] { QFAIL("no pictures"); });
    QCOMPARE(count(u"select count(*) from ChequeItems"_s), 24);
    // Ids follow the seed order from 1, so id 2 is BuiltInTemplates()[1].
    const std::optional<TemplateRecord> mellat = TemplateStore(*query()).load(2);
    QVERIFY(mellat);
    QCOMPARE(mellat->title, BuiltInTemplates()[1].title);
    QCOMPARE(mellat->width, 170);
    QCOMPARE(mellat->items.size(), 6);
    // item() looks up by name, and the seed's sixth item is the one named Payment.
    QCOMPARE(mellat->item(u"Payment"_s)->right, BuiltInTemplates()[1].items[5].right);
    // An id with no row gives an empty optional rather than an exception.
    QVERIFY(!TemplateStore(*query()).load(99));
}

void TestTemplateStore::savedTemplateReadsBackAsSaved()
{
    TemplateStore store(*query());
    TemplateRecord record = *store.load(3);
    // Id 0 makes save insert a new template instead of rewriting template 3.
    record.id = 0;
    record.title = u"copy"_s;
    record.orientation = 1;
    // An apostrophe and non-Latin digits and quotes in a caption check that quoting and text
    // encoding survive a save and a load.
    record.items[2].caption = u"O'Brien «۱۲»"_s;
    record.items[2].fontStyle = 5;
    const qint64 id = store.save(record);
    // Ids 1 to 4 are the seeded rows, so any new row gets a larger id.
    QVERIFY(id > 4);
    // After the last in the list.
    QCOMPARE(count(u"select ShowOrder from Cheque where ChID=%1"_s.arg(id)),
             count(u"select max(ShowOrder) from Cheque"_s));
    TemplateRecord back = *store.load(id);
    QCOMPARE(back.title, u"copy"_s);
    QCOMPARE(back.orientation, 1);
    QCOMPARE(back.items.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(back.items[i].name, record.items[i].name);
        QCOMPARE(back.items[i].caption, record.items[i].caption);
        QCOMPARE(back.items[i].fontStyle, record.items[i].fontStyle);
        QCOMPARE(back.items[i].right, record.items[i].right);
        // Each item read back carries the new template's id, not the 3 it was copied from.
        QCOMPARE(back.items[i].chequeId, id);
    }
    // Saved again under its id: rewritten, not doubled.
    back.width = 180;
    // A record that already has an id is updated in place, and save returns that same id.
    QCOMPARE(store.save(back), id);
    QCOMPARE(count(u"select count(*) from ChequeItems where ChID=%1"_s.arg(id)), 6);
    QCOMPARE(count(u"select ImageWidth from Cheque where ChID=%1"_s.arg(id)), 180);
    // Still five templates, so the second save added no row.
    QCOMPARE(count(u"select count(*) from Cheque"_s), 5);
}

void TestTemplateStore::newTitleTakenMeanwhileIsRefused()
{
    TemplateStore store(*query());
    TemplateRecord record = *store.load(2);
    // The record keeps template 2's title, so inserting it as new must collide: save checks the
    // title itself and throws TitleTaken before it writes a Cheque or item row.
    record.id = 0; // the title was free when it was asked for
    QVERIFY_THROWS_EXCEPTION(TitleTaken, store.save(record));
    QCOMPARE(count(u"select count(*) from Cheque"_s), 4);
    QCOMPARE(count(u"select count(*) from ChequeItems"_s), 24);
}

void TestTemplateStore::failedSaveLeavesTheTemplateAsItWas()
{
    // Template 2's item positions in id order, to compare after the failed save.
    const QVariantList before = sqliteColumn(m_db.file, u"select ItemLeft from ChequeItems where ChID=2 order by ItemID"_s);
    // The trigger aborts only the insert of the Payment item, so save fails partway through
    // writing the items of a template that already exists.
    sqliteExec(m_db.file, {u"create trigger refuse before insert on ChequeItems when new.ItemName='Payment' "
                        "begin select raise(abort, 'refused'); end"_s});
    TemplateStore store(*query());
    TemplateRecord record = *store.load(2);
    record.width = 200;
    for (TemplateItem &item : record.items)
        item.left += 7;
    // Width 170 and unchanged item positions afterwards show that the Cheque update and the item
    // rewrite were undone together.
    QVERIFY_THROWS_EXCEPTION(AppError, store.save(record));
    QCOMPARE(count(u"select ImageWidth from Cheque where ChID=2"_s), 170);
    QCOMPARE(sqliteColumn(m_db.file, u"select ItemLeft from ChequeItems where ChID=2 order by ItemID"_s), before);
    // The connection is usable after it.
    sqliteExec(m_db.file, {u"drop trigger refuse"_s});
    QCOMPARE(store.save(record), 2);
    QCOMPARE(count(u"select ImageWidth from Cheque where ChID=2"_s), 200);
}

void TestTemplateStore::movesSwapNeighbours()
{
    TemplateStore store(*query());
    // Template 1 is left out because it has no place in the list, as the move(1, QVariant(), true)
    // call below shows.
    const auto order = [this] { return sqliteColumn(m_db.file, u"select ChID from Cheque where ChID<>1 order by ShowOrder"_s); };
    QCOMPARE(order(), (QVariantList{2, 3, 4}));
    // The arguments are the template's id, its current ShowOrder and whether it moves later;
    // template 2 at place 1 trades places with template 3.
    QVERIFY(store.move(2, 1, true));
    QCOMPARE(order(), (QVariantList{3, 2, 4}));
    QVERIFY(!store.move(4, 3, true)); // already last
    QVERIFY(!store.move(3, 1, false)); // already first
    QVERIFY(!store.move(1, QVariant(), true)); // no place in the list
    QCOMPARE(order(), (QVariantList{3, 2, 4}));
}

void TestTemplateStore::removeTakesItsItems()
{
    // Taking six items and their fields off 24 leaves 18 of each, so remove deletes from all three
    // tables.
    TemplateStore(*query()).remove(3);
    QCOMPARE(count(u"select count(*) from Cheque where ChID=3"_s), 0);
    QCOMPARE(count(u"select count(*) from ChequeItems where ChID=3"_s), 0);
    QCOMPARE(count(u"select count(*) from ChequeItems"_s), 18);
    QCOMPARE(count(u"select count(*) from ChequeItemFields where ChID=3"_s), 0);
    QCOMPARE(count(u"select count(*) from ChequeItemFields"_s), 18);
}

void TestTemplateStore::fieldsReadBackAsSaved()
{
    TemplateStore store(*query());
    TemplateRecord record = *store.load(2);
    // After seeding, every item of template 2 has a field equal to its seed's.
    for (const SeedItem &seed : BuiltInTemplates()[1].items) {
        QVERIFY2(record.item(seed.name)->field, qPrintable(seed.name));
        QCOMPARE(*record.item(seed.name)->field, seed.field);
    }
    record.items[3].field = ItemField{300, 25, 60};
    // With no field the item has no row in ChequeItemFields, which the count of 5 (six items minus
    // one) below confirms.
    record.items[5].field.reset(); // none: it takes its caption's box
    // kept reports whether the fields were stored; it is true here because the fields table
    // exists.
    bool kept = false;
    QCOMPARE(store.save(record, &kept), 2);
    QVERIFY(kept);
    const TemplateRecord back = *store.load(2);
    QCOMPARE(*back.items[3].field, (ItemField{300, 25, 60}));
    QVERIFY(!back.items[5].field);
    QCOMPARE(*back.items[0].field, BuiltInTemplates()[1].items[0].field);
    QCOMPARE(count(u"select count(*) from ChequeItemFields where ChID=2"_s), 5);
    // A field stored without its smallest size takes the usual one.
    sqliteExec(m_db.file, {u"update ChequeItemFields set FloorPercent=null where ChID=2 and ItemName='DigitDate'"_s});
    QCOMPARE(store.load(2)->items[0].field->floorPercent, kDefaultFloorPercent);
}

// A database prepared before there were fields gets them for the built-in
// templates still as seeded; one the user moved keeps its captions' boxes.
void TestTemplateStore::fieldsMadeLaterOnlyForUntouchedBuiltIns()
{
    // This imitates an older database: it has no fields table, and template 3's Payment item has
    // been moved five units from where it was seeded.
    sqliteExec(m_db.file, {u"drop table ChequeItemFields"_s,
                           u"update ChequeItems set ItemLeft=ItemLeft+5 where ChID=3 and ItemName='Payment'"_s});
    TemplateStore store(*query());
    // hasFieldsTable asks the database, and load gives no field while the table is missing.
    QVERIFY(!store.hasFieldsTable());
    QVERIFY(!store.load(2)->items[0].field);
    // seedFields creates the table and fills it only for templates whose items still match their
    // seed: templates 2 and 4 get six rows each, and the moved template 3 gets none.
    store.seedFields(BuiltInTemplates());
    QVERIFY(store.hasFieldsTable());
    QCOMPARE(count(u"select count(*) from ChequeItemFields where ChID=2"_s), 6);
    QCOMPARE(count(u"select count(*) from ChequeItemFields where ChID=3"_s), 0);
    QCOMPARE(count(u"select count(*) from ChequeItemFields where ChID=4"_s), 6);
    // BuiltInTemplates()[3] is the seed of template 4.
    QCOMPARE(*store.load(4)->item(u"AlphaAmount"_s)->field, BuiltInTemplates()[3].items[3].field);
}

void TestTemplateStore::withoutTheFieldsTableTemplatesStillSave()
{
    // The fields table is gone; save and remove must still work on Cheque and ChequeItems.
    sqliteExec(m_db.file, {u"drop table ChequeItemFields"_s});
    TemplateStore store(*query());
    TemplateRecord record = *store.load(2);
    QVERIFY(!record.items[3].field);
    record.items[3].field = ItemField{300, 25, 60};
    record.width = 175;
    // kept starts as true, so the check after the save shows that save set it to false.
    bool kept = true;
    QCOMPARE(store.save(record, &kept), 2);
    QVERIFY(!kept);
    QCOMPARE(count(u"select ImageWidth from Cheque where ChID=2"_s), 175);
    // The field given before the save was not stored anywhere, and it reads back as none.
    QVERIFY(!store.load(2)->items[3].field);
    // remove works even though there is no fields table to delete from.
    store.remove(2);
    QCOMPARE(count(u"select count(*) from Cheque where ChID=2"_s), 0);
}

// The built-in picture lies where the template says; the first look keeps
// it in the database, and it is found there once the file is gone.
void TestTemplateStore::pictureKeptByTheFirstThatFindsIt()
{
    // The seeded imagePath points into the temporary program folder where the prepared database
    // wrote the picture.
    const TemplateRecord mellat = *TemplateStore(*query()).load(2);
    QVERIFY(QFile::exists(mellat.imagePath));
    QFile built(u":/cheques/Mellat1.jpg"_s);
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray bytes = built.readAll();
    // Seeding stores no picture in ChequePicture; only a lookup that finds the file does.
    QCOMPARE(count(u"select count(*) from ChequePicture"_s), 0);
    // Arguments are the query, the template id, the stored path and the program folder, which is
    // empty here; the file at the stored path is read and stored under ChID 2.
    TemplatePicture found = FindTemplatePicture(*query(), 2, mellat.imagePath, QString());
    QCOMPARE(found.bytes, bytes);
    QCOMPARE(found.foundAt, QDir::toNativeSeparators(mellat.imagePath));
    QCOMPARE(count(u"select count(*) from ChequePicture where ChID=2"_s), 1);
    QVERIFY(QFile::remove(mellat.imagePath));
    // The file is gone, so this second lookup can only return the copy kept in the database.
    found = FindTemplatePicture(*query(), 2, mellat.imagePath, QString());
    QCOMPARE(found.bytes, bytes);
    QCOMPARE(found.foundAt, QString()); // from the database
}

void TestTemplateStore::pictureFoundBesideTheProgramByItsName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("another machine's program folder") << u"C:\\Program Files\\chequeprint\\cheque\\Mellat2.jpg"_s;
    QTest::newRow("a Debian machine's") << u"/opt/chequeprint/Mellat2.jpg"_s;
    QTest::newRow("the name alone") << u"Mellat2.jpg"_s;
}

void TestTemplateStore::pictureFoundBesideTheProgramByItsName()
{
    QFETCH(QString, stored);
    const QString folder = m_db.dir->path() + u'/';
    // Only the file name of the stored path is tried in the program folder, so a Windows path with
    // backslashes, a Unix path and a bare name all lead to the same file there.
    const TemplatePicture found = FindTemplatePicture(*query(), 3, stored, folder);
    QVERIFY(found.found());
    QCOMPARE(found.foundAt, QDir::toNativeSeparators(folder + u"Mellat2.jpg"_s));
    QCOMPARE(count(u"select count(*) from ChequePicture where ChID=3"_s), 1);
    // The FileName column holds the file name alone, never the stored folder.
    QCOMPARE(sqliteColumn(m_db.file, u"select FileName from ChequePicture"_s), QVariantList{u"Mellat2.jpg"_s});
}

void TestTemplateStore::picturesOnlyFromRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("problem");
    // The expected FileProblem is kept as an int so that the data column has a plain type that
    // QTest compares.
    QTest::newRow("a picture") << u"picture"_s << int(FileProblem::None);
    QTest::newRow("no such file") << u"missing"_s << int(FileProblem::Missing);
    QTest::newRow("a folder") << u"folder"_s << int(FileProblem::NotAFile);
    QTest::newRow("over the bound") << u"large"_s << int(FileProblem::TooLarge);
#ifdef Q_OS_UNIX
    // Nobody writes to it: its read would wait for ever.
    QTest::newRow("a pipe") << u"pipe"_s << int(FileProblem::NotAFile);
#endif
}

// A picture path naming a pipe froze the template list; a folder or a file
// of gigabytes is as little a picture.
void TestTemplateStore::picturesOnlyFromRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, problem);
    // Each row gets a new empty folder, so the missing row needs no branch: Scan.jpg simply never
    // exists.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Scan.jpg"_s);
    if (kind == u"picture"_s) {
        QVERIFY(QFile::copy(u":/cheques/Mellat1.jpg"_s, path));
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"Scan.jpg"_s));
    } else if (kind == u"large"_s) {
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // resize makes the file one byte over kMostPictureBytes without writing any data.
        QVERIFY(large.resize(kMostPictureBytes + 1));
    } else if (kind == u"pipe"_s) {
#ifdef Q_OS_UNIX
        // A FIFO with no writer: any read of it blocks, so this row hangs unless ReadRegularFile
        // refuses it by kind without reading it.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    }
    FileProblem why = FileProblem::None;
    // Gives bytes only for a regular file within the bound; in every other case it sets why and
    // returns no value.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMostPictureBytes, &why);
    QCOMPARE(int(why), problem);
    QCOMPARE(bytes.has_value(), problem == int(FileProblem::None));
    // FindTemplatePicture follows the same rules: with an empty folder it can find only the file
    // at the given path.
    const TemplatePicture found = FindTemplatePicture(*query(), 4, path, QString());
    QCOMPARE(found.found(), problem == int(FileProblem::None));
}

void TestTemplateStore::missingPictureSaysWhereItWasLookedFor()
{
    QTemporaryDir elsewhere;
    QFile notAPicture(elsewhere.filePath(u"scan.png"_s));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    // This path does not exist here, so the lookup goes on to the same file name in the folder
    // called elsewhere.
    const QString stored = u"/home/ali/scans/scan.png"_s;
    const TemplatePicture found = FindTemplatePicture(*query(), 4, stored, elsewhere.path());
    // A file of that name exists there, but its content is not a picture, so it does not count as
    // found.
    QVERIFY(!found.found());
    // Both places are listed in the order they were tried, in native separators: the stored path
    // first, then the folder joined with the file name.
    QCOMPARE(found.lookedAt, (QStringList{QDir::toNativeSeparators(stored),
                                          QDir::toNativeSeparators(elsewhere.filePath(u"scan.png"_s))}));
    const QString said = MissingPictureMessage(found);
    QVERIFY2(said.startsWith(u"تصویر این فرم چک پیدا نشد"_s) && said.contains(found.lookedAt[0])
                 && said.contains(found.lookedAt[1]),
             qPrintable(said));
    // Nothing is stored when no picture is found.
    QCOMPARE(count(u"select count(*) from ChequePicture"_s), 0);
    // No picture ever chosen: nothing to look for.
    QVERIFY(FindTemplatePicture(*query(), 1, QString(), elsewhere.path()).lookedAt.isEmpty());
}

void TestTemplateStore::chosenPictureSavedAndRemovedWithItsTemplate()
{
    // A small red PNG is built in memory to stand for the picture the user chose.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TemplateStore store(*query());
    TemplateRecord record = *store.load(3);
    record.id = 0;
    record.title = u"scan"_s;
    // A Windows path, on any system; only its file name, as the FileName check shows, is stored.
    record.imagePath = u"C:\\Users\\ali\\Documents\\sayad-scan.png"_s;
    record.picture = png;
    const qint64 id = store.save(record);
    // Found by template id from the stored bytes, even though the path does not exist on this
    // machine.
    QCOMPARE(FindTemplatePicture(*query(), id, record.imagePath, QString()).bytes, png);
    QCOMPARE(sqliteColumn(m_db.file, u"select FileName from ChequePicture where ChID=%1"_s.arg(id)),
             QVariantList{u"sayad-scan.png"_s});
    // Saved again without a new one, it keeps it.
    record = *store.load(id);
    // load leaves picture empty, so an empty picture on save means keep the stored one, not delete
    // it.
    QVERIFY(record.picture.isEmpty());
    store.save(record);
    QCOMPARE(FindTemplatePicture(*query(), id, record.imagePath, QString()).bytes, png);
    store.remove(id);
    // Removing the template also removes its ChequePicture row.
    QCOMPARE(count(u"select count(*) from ChequePicture where ChID=%1"_s.arg(id)), 0);
}

void TestTemplateStore::largeScanKeptAtThreeHundredDpi()
{
    // Noise does not compress: a 4000 x 2000 scan of over 3 MB.
    QImage scan(4000, 2000, QImage::Format_RGB32);
    // The fixed seed makes the noise the same on every run, so the size asserts below can be
    // repeated.
    QRandomGenerator random(7);
    for (int y = 0; y < scan.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(scan.scanLine(y));
        for (int x = 0; x < scan.width(); ++x)
            line[x] = random.generate() | 0xff000000;
    }
    QByteArray large;
    QBuffer buffer(&large);
    buffer.open(QIODevice::WriteOnly);
    scan.save(&buffer, "PNG");
    QVERIFY(large.size() > 3 * 1024 * 1024);
    // Arguments are the bytes and the page size in millimetres; a picture this large is scaled to
    // the page at 300 dpi.
    const QByteArray kept = KeptPicture(large, QSizeF(170, 85));
    const QImage read = QImage::fromData(kept);
    QVERIFY(!read.isNull());
    // 170 / 25.4 × 300 = 2007.9, which rounds to 2008; 85 / 25.4 × 300 = 1003.9, which rounds to
    // 1004.
    QCOMPARE(read.size(), QSize(2008, 1004)); // 170 x 85 mm at 300 dpi
    // 300 dots per inch divided by 0.0254 m per inch is 11811.02 dots per metre, stored as 11811.
    QCOMPARE(read.dotsPerMeterX(), 11811);
    QVERIFY(kept.size() < large.size());
    // A picture of an ordinary size is kept as it was read; what is not a
    // picture is not kept.
    QByteArray small;
    QBuffer smallBuffer(&small);
    smallBuffer.open(QIODevice::WriteOnly);
    scan.copy(0, 0, 300, 150).save(&smallBuffer, "JPEG");
    // A 300 × 150 JPEG is below the size that triggers scaling and comes back byte for byte.
    QCOMPARE(KeptPicture(small, QSizeF(170, 85)), small);
    // Bytes that only begin like a GIF header cannot be decoded, so they give an empty result
    // instead of being kept.
    QVERIFY(KeptPicture("GIF89a but not really", QSizeF(170, 85)).isEmpty());
}

// Mellat 1 with its fields and picture, written to a file and read into
// another database under its title: the same page, the same picture.
void TestTemplateStore::templateFileCarriesItToAnotherDatabase()
{
    TemplateStore store(*query());
    TemplateRecord mellat = *store.load(2);
    // The field on item 3 is saved and then reloaded, so mellat holds exactly what the database
    // holds.
    mellat.items[3].field = ItemField{400, 24, 65};
    store.save(mellat);
    mellat = *store.load(2);
    const QByteArray picture = FindTemplatePicture(*query(), 2, mellat.imagePath, QString()).bytes;
    QVERIFY(!picture.isEmpty());
    // The file holds the record and the picture bytes together.
    const QByteArray file = TemplateFile(mellat, picture);

    // This database is independent of m_db and is seeded the same way; it is dropped at the end of
    // the test.
    PreparedDatabase other;
    other.make();
    TemplateRecord read = ReadTemplateFile(file);
    QCOMPARE(read.picture, picture);
    // The file carries only the picture's file name, not the folder it came from.
    QCOMPARE(read.imagePath, u"Mellat1.jpg"_s);
    // The title is another database's too: asked again, as a save asks.
    QVERIFY_THROWS_EXCEPTION(TitleTaken, TemplateStore(*other.q).save(read));
    read.title = u"ملت 1 از دفتر مرکزی"_s;
    const qint64 id = TemplateStore(*other.q).save(read);
    const TemplateRecord there = *TemplateStore(*other.q).load(id);
    QCOMPARE(FindTemplatePicture(*other.q, id, there.imagePath, QString()).bytes, picture);

    // Both pages get the same texts, so any difference between them can come only from the two
    // templates.
    const ChequeTexts texts = MakeChequeTexts(u"1403/08/27"_s, QVariant(qlonglong(987654321987)), u"علی محمدی"_s,
                                              QVariant(), QVariant());
    // Both templates are laid out at 96 dpi; every text's content, box and font must match in
    // order.
    const QList<ReportText> here = MakeChequePage(mellat, texts, 96).reportTexts();
    const QList<ReportText> carried = MakeChequePage(there, texts, 96).reportTexts();
    QCOMPARE(carried.size(), here.size());
    for (int i = 0; i < here.size(); ++i) {
        QCOMPARE(carried[i].text, here[i].text);
        QCOMPARE(carried[i].box, here[i].box);
        QCOMPARE(carried[i].font, here[i].font);
    }
    QCOMPARE(there.items.size(), mellat.items.size());
    QCOMPARE(*there.items[3].field, (ItemField{400, 24, 65}));
    other.drop();
}

void TestTemplateStore::badTemplateFilesAreRefused_data()
{
    // Rows run before init(): a database of its own.
    PreparedDatabase db;
    db.make();
    // good is a valid template file of template 2 without a picture; every bad row below is made
    // from it.
    const QByteArray good = TemplateFile(*TemplateStore(*db.q).load(2), {});
    db.drop();
    // Replaces text in the UTF-8 bytes; if from is missing, the result equals good, so these rows
    // depend on the exact text TemplateFile writes, such as "version": 1 and "top": 31.
    const auto with = [&good](const QString &from, const QString &to) {
        QByteArray changed = good;
        return changed.replace(from.toUtf8(), to.toUtf8());
    };
    // A one-colour, one-bit image compresses to a small PNG, so the file stays small while the
    // picture decodes to 30,000 pixels on each side.
    QImage huge(30000, 30000, QImage::Format_Mono);
    huge.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    const auto pictured = [&good](const QByteArray &picture) {
        QByteArray changed = good;
        // Inserts a base64 "picture" key just before "items", since good was written without one.
        return changed.replace("\"items\"", "\"picture\": \"" + picture.toBase64() + "\",\n    \"items\"");
    };

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // Each reason is a fragment matched with contains against the refusal message.
    QTest::newRow("empty") << QByteArray() << u"خالی"_s;
    QTest::newRow("cut short") << good.left(good.size() / 2) << u"ناقص"_s;
    QTest::newRow("not JSON") << QByteArray("PK\x03\x04 a zip, say") << u"ناقص"_s;
    QTest::newRow("another program's JSON") << QByteArray(R"({"format": "other", "version": 1})") << u"این برنامه نیست"_s;
    QTest::newRow("a later version") << with(u"\"version\": 1"_s, u"\"version\": 2"_s) << u"نسخه تازه‌تری"_s;
    QTest::newRow("an item of no known name") << with(u"\"DigitDate\""_s, u"\"Signature\""_s) << u"شناخته نیست"_s;
    QTest::newRow("a place out of reason") << with(u"\"top\": 31"_s, u"\"top\": 1e12"_s) << u"«top»"_s;
    QTest::newRow("no title") << with(u"\"title\": \"ملت 1\""_s, u"\"title\": \"\""_s) << u"عنوان"_s;
    QTest::newRow("a picture that is not one") << pictured("not a picture") << u"تصویر نیست"_s;
    QTest::newRow("a 30,000 x 30,000 picture") << pictured(png) << u"بیش از اندازه بزرگ"_s;
    // Percent signs are not base64 characters, so the picture cannot be decoded.
    QTest::newRow("a picture not in base64") << with(u"\"items\""_s, u"\"picture\": \"%%%\", \"items\""_s) << u"خراب"_s;
}

// Each refused with its reason, and nothing written.
void TestTemplateStore::badTemplateFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    // Neither the read nor a save that follows it may add a Cheque row.
    const int before = count(u"select count(*) from Cheque"_s);
    QString said;
    try {
        const TemplateRecord read = ReadTemplateFile(file);
        // Reached only if reading passed; if nothing throws, said stays empty and the check below
        // fails.
        TemplateStore(*query()).save(read);
    } catch (const AppError &e) {
        said = e.message();
    }
    // Every refusal starts with the same prefix, followed by its own reason.
    QVERIFY2(said.startsWith(u"این پرونده فرم چک خوانده نشد: "_s) && said.contains(reason), qPrintable(said));
    QCOMPARE(count(u"select count(*) from Cheque"_s), before);
}

// A file written on one system reads on the other: the file kept here was
// written on Debian, and each build writes the same template to the same
// bytes (CHEQUEPRINT_RECORD_TEMPLATE_FILE=FILE writes it anew).
void TestTemplateStore::templateFileIsTheSameOnEverySystem()
{
    // The reference file shipped in the resources, written once by the branch below.
    QFile kept(u":/carried.chqt"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    TemplateRecord record;
    // With the variable set, the test writes a new reference file to the path it names and returns
    // without checking anything.
    if (const QString write = qEnvironmentVariable("CHEQUEPRINT_RECORD_TEMPLATE_FILE"); !write.isEmpty()) {
        TemplateStore store(*query());
        record = *store.load(4);
        record.title = u"پاسارگاد «صیاد»"_s;
        // A zero-width non-joiner and an asterisk check that such characters pass through the file
        // unchanged.
        record.items[5].caption = u"در وجه\u200cی *"_s;
        // An 8 × 4 picture keeps the reference file small.
        QImage tiny(8, 4, QImage::Format_RGB32);
        tiny.fill(QColor(140, 100, 20));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tiny.save(&buffer, "PNG");
        QFile out(write);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(TemplateFile(record, png));
        return;
    }
    record = ReadTemplateFile(bytes);
    QCOMPARE(record.title, u"پاسارگاد «صیاد»"_s);
    QCOMPARE(record.items.size(), 6);
    QCOMPARE(record.items[5].caption, u"در وجه\u200cی *"_s);
    QCOMPARE(*record.items[3].field, BuiltInTemplates()[3].items[3].field);
    QCOMPARE(QImage::fromData(record.picture).size(), QSize(8, 4));
    // Writing the read record again must give the very same bytes, so the output does not depend
    // on the system.
    QCOMPARE(TemplateFile(record, record.picture), bytes);
    // The title differs from every seeded title, so this save does not meet TitleTaken.
    const qint64 id = TemplateStore(*query()).save(record);
    QCOMPARE(TemplateStore(*query()).load(id)->items.size(), 6);
}

void TestTemplateStore::templateStatementsInTsql()
{
    // The SQL Server dialect prefixes literals with N and doubles apostrophes inside them, as the
    // expected texts show; statements built without d use bracketed names anyway.
    const Dialect d(Dialect::SqlServer);
    QCOMPARE(LoadChequeStatement(7), u"Select * from [Cheque] where [ChID]=7"_s);
    QCOMPARE(LoadChequeItemsStatement(7), u"Select * from [ChequeItems] where ChID=7"_s);
    QCOMPARE(MaxShowOrderStatement(), u"Select Max([ShowOrder]) from [Cheque]"_s);
    QCOMPARE(InsertChequeStatement(d, u"O'Neil"_s, u"C:\\a.jpg"_s, 170, 85, 1, 4),
             (QStringList{u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation],[ShowOrder])"_s, u"values(N'O''Neil',N'C:\\a.jpg',170,85,1,4)"_s}));
    QCOMPARE(ChequeByTitleStatement(d, u"O'Neil"_s), u"Select * from [Cheque] where [Title]=N'O''Neil'"_s);
    // A null path is written as an empty N'' literal, and orientation −1 is written as it is.
    QCOMPARE(UpdateChequeStatement(d, QString(), 120, 60, -1, 5),
             (QStringList{u"Update [Cheque]"_s, u"Set [ImagePath]=N'' , "_s, u"    [ImageWidth]=120 , "_s,
                          u"    [ImageHeight]=60 , "_s, u"    [Orientation]=-1"_s, u"where [ChID]=5"_s}));
    QCOMPARE(DeleteChequeItemsStatement(5), u"Delete from [ChequeItems] where [ChID]=5"_s);
    TemplateItem item;
    item.chequeId = 7;
    item.name = u"DigitDate"_s;
    item.left = 336;
    item.right = 374;
    item.top = 18;
    item.fontName = u"Tahoma"_s;
    item.fontStyle = 1;
    item.fontSize = 12;
    item.fontColor = -16777208;
    item.caption = u"**/**/**"_s;
    // Visibility, alignment and bidi mode are not set on the item and are written as 0.
    QCOMPARE(InsertChequeItemStatement(d, item),
             (QStringList{u"insert into [ChequeItems](ChID,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,ItemBidiMode,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption)"_s, u"Values(7,N'DigitDate',336,374,18,0,0,0,N'Tahoma',1,12,-16777208,N'**/**/**')"_s}));
}

void TestTemplateStore::templateListStatementsInTsql()
{
    QCOMPARE(TemplateListStatement(),
             (QStringList{u"Select * from [Cheque]"_s, u"where [ChID]<>1"_s, u"order by [ShowOrder]"_s}));
    // true looks for the next template (the smallest ShowOrder above 4); false looks for the
    // previous one (the largest below 4).
    QCOMPARE(NeighbourTemplateStatement(true, 4),
             (QStringList{u"Select * from Cheque where [ShowOrder]="_s,
                          u" (Select Min([ShowOrder]) from [Cheque] where [ShowOrder]>4)"_s}));
    QCOMPARE(NeighbourTemplateStatement(false, 4),
             (QStringList{u"Select * from Cheque where [ShowOrder]="_s,
                          u" (Select Max([ShowOrder]) from [Cheque] where [ShowOrder]<4)"_s}));
    QCOMPARE(SetShowOrderStatement(3, 7), (QStringList{u"Update [Cheque] Set [ShowOrder]=3"_s, u"where [ChID]=7"_s}));
    QCOMPARE(DeleteTemplateItemsStatement(7), u"Delete from [ChequeItems] where ChID=7"_s);
    QCOMPARE(DeleteTemplateStatement(7), u"Delete from [Cheque] where ChID=7"_s);
}

int main(int argc, char *argv[])
{
    // The page layout uses fonts, which need a QGuiApplication; no window is shown.
    QGuiApplication app(argc, argv);
    TestTemplateStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_templatestore.moc"
