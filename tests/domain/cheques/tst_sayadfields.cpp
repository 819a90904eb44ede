// The payee's national ID and «بابت» kept per cheque on a SQLite file, read
// with the cheque as a print reads it; no program, no window.

#include "domain/cheques/sayadfields.h"
#include "domain/cheques/storedcheque.h"

#include "common/prepareddatabase.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kPerson = u"شرکت نمونه"_s;
const QString kOther = u"علی رضایی"_s;
const QString kCode = u"0076229645"_s; // a valid national code
const QString kLegal = u"10380284790"_s; // a valid legal entity ID
} // namespace

class TestSayadFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void idTypedOnceIsOfferedForThePersonsOtherCheques();
    void purposeStaysWithItsCheque();
    void printReadsTheFieldsWithTheCheque();
    void databaseWithoutTheTablePrintsAsBefore();
    void unreadableTableStopsThePrint();
    void editStoresOnlyWhatChanged();

private:
    SayadFields save(qint64 code, const QString &id, const QString &purpose = {});
    SayadFields read(qint64 code);

    PreparedDatabase m_db;
    QList<qint64> m_codes; // 1 and 2 of kPerson, 3 of kOther, 4 of kPerson
};

void TestSayadFields::init()
{
    m_db.make(4);
    m_codes.clear();
    for (const QVariant &code : sqliteColumn(m_db.file, u"select code from checkk order by code"_s))
        m_codes << code.toLongLong();
    const QString persons[] = {kPerson, kPerson, kOther, kPerson};
    for (int i = 0; i < 4; ++i) {
        sqliteExec(m_db.file, {u"update checkk set esmcode = '%1' where code = %2"_s.arg(persons[i]).arg(m_codes[i])});
    }
}

void TestSayadFields::cleanup()
{
    m_db.drop();
}

SayadFields TestSayadFields::save(qint64 code, const QString &id, const QString &purpose)
{
    SayadFields fields;
    fields.nationalId = id;
    fields.purpose = purpose;
    const StoredCheque cheque = ReadCheque(*m_db.q, code);
    SaveSayadFields(*m_db.q, code, cheque.esmcode, fields);
    return fields;
}

SayadFields TestSayadFields::read(qint64 code)
{
    return ReadCheque(*m_db.q, code).sayad;
}

void TestSayadFields::idTypedOnceIsOfferedForThePersonsOtherCheques()
{
    QCOMPARE(read(m_codes[1]).nationalId, QString());
    save(m_codes[0], u"۰۰۷۶۲۲۹۶۴۵"_s); // Persian digits: kept as they print
    QCOMPARE(sqliteColumn(m_db.file, u"select NationalId from ChequeSayad"_s), QVariantList{kCode});

    const SayadFields own = read(m_codes[0]);
    QCOMPARE(own.nationalId, kCode);
    QVERIFY(!own.idOffered);
    const SayadFields offered = read(m_codes[1]);
    QCOMPARE(offered.nationalId, kCode);
    QVERIFY(offered.idOffered);
    QCOMPARE(read(m_codes[2]).nationalId, QString()); // another person's cheque

    // A newer cheque's ID is the one offered from then on; an ID emptied on
    // a cheque is none, and the person's is offered there again.
    save(m_codes[1], kLegal);
    QCOMPARE(read(m_codes[3]).nationalId, kLegal);
    QCOMPARE(read(m_codes[0]).nationalId, kCode); // its own stays
    save(m_codes[1], QString());
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from ChequeSayad where NationalId is null"_s), QVariantList{1});
    QCOMPARE(read(m_codes[1]).nationalId, kCode);
    QVERIFY(read(m_codes[1]).idOffered);
}

void TestSayadFields::purposeStaysWithItsCheque()
{
    save(m_codes[0], kCode, u"خرید کاغذ"_s);
    QCOMPARE(read(m_codes[0]).purpose, u"خرید کاغذ"_s);
    QCOMPARE(read(m_codes[1]).purpose, QString());
    // Saved again: replaced, one row per cheque.
    save(m_codes[0], kCode, u"اجاره دی ماه"_s);
    QCOMPARE(read(m_codes[0]).purpose, u"اجاره دی ماه"_s);
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from ChequeSayad"_s), QVariantList{1});
}

void TestSayadFields::printReadsTheFieldsWithTheCheque()
{
    save(m_codes[0], kCode, u"اجاره"_s);
    ChequeTexts texts = ReadCheque(*m_db.q, m_codes[1]).texts();
    QCOMPARE(texts.payeeNationalId, kCode); // offered for the person's cheque
    QCOMPARE(texts.purpose, QString());
    texts = ReadCheque(*m_db.q, m_codes[0]).texts();
    QCOMPARE(texts.purpose, u"اجاره"_s);

    // A wrong ID is kept as typed (nothing lost) and refuses the cheque.
    save(m_codes[0], u"1234567890"_s, u"اجاره"_s);
    QCOMPARE(sqliteColumn(m_db.file, u"select NationalId from ChequeSayad where code=%1"_s.arg(m_codes[0])),
             QVariantList{u"1234567890"_s});
    texts = ReadCheque(*m_db.q, m_codes[0]).texts();
    QVERIFY(!texts.printable());
    QVERIFY2(texts.refusal.startsWith(ItemCaption(u"PayeeNationalId"_s)), qPrintable(texts.refusal));
}

void TestSayadFields::databaseWithoutTheTablePrintsAsBefore()
{
    sqliteExec(m_db.file, {u"drop table ChequeSayad"_s});
    const StoredCheque cheque = ReadCheque(*m_db.q, m_codes[0]);
    QVERIFY(cheque.found);
    QCOMPARE(cheque.sayad, SayadFields());
    QCOMPARE(cheque.texts().refusal, ReadCheque(*m_db.q, m_codes[0]).texts().refusal);
    QVERIFY_THROWS_EXCEPTION(AppError, save(m_codes[0], kCode));
}

// A table that is there but cannot be read is no "no fields": the print
// would go out without the ID the user typed.
void TestSayadFields::unreadableTableStopsThePrint()
{
    save(m_codes[0], kCode);
    sqliteExec(m_db.file, {u"alter table ChequeSayad rename column Purpose to Other"_s});
    QVERIFY_THROWS_EXCEPTION(AppError, ReadCheque(*m_db.q, m_codes[0]));
}

// The fields under the template list: an offered ID left as it is stores
// nothing, a change is stored once, and a refused save keeps what was read.
void TestSayadFields::editStoresOnlyWhatChanged()
{
    save(m_codes[0], kCode);
    const auto rows = [this] { return sqliteColumn(m_db.file, u"select count(*) from ChequeSayad"_s).value(0).toInt(); };
    SayadFieldsEdit edit;
    edit.load(*m_db.q, m_codes[1]);
    QCOMPARE(edit.code(), m_codes[1]);
    QCOMPARE(edit.loaded().nationalId, kCode);
    QVERIFY(edit.loaded().idOffered);
    edit.save(*m_db.q, edit.loaded());
    QCOMPARE(rows(), 1);

    SayadFields typed = edit.loaded();
    typed.purpose = u"اجاره"_s;
    edit.save(*m_db.q, typed);
    QCOMPARE(rows(), 2);
    QCOMPARE(read(m_codes[1]).purpose, u"اجاره"_s);
    QCOMPARE(edit.loaded(), typed);

    sqliteExec(m_db.file, {u"create trigger refuse before delete on ChequeSayad begin select raise(abort, 'no'); end"_s});
    SayadFields other = typed;
    other.purpose = u"خرید"_s;
    QVERIFY_THROWS_EXCEPTION(AppError, edit.save(*m_db.q, other));
    QCOMPARE(edit.loaded(), typed);
    QCOMPARE(read(m_codes[1]).purpose, u"اجاره"_s);

    // No cheque: nothing read, nothing stored.
    edit.load(*m_db.q, 0);
    QCOMPARE(edit.loaded(), SayadFields());
    edit.save(*m_db.q, typed);
    QCOMPARE(rows(), 2);
}

QTEST_MAIN(TestSayadFields)
#include "tst_sayadfields.moc"
