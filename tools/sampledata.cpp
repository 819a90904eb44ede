/*
 * Writes a fresh SQLite file holding one checkk table filled with made-up cheque rows.
 * WriteSampleDatabase deletes any old file, creates the table from CreateCheckkTableStatement, and
 * inserts count rows through one prepared statement inside one transaction. Every value comes from
 * Random with a fixed seed and from the fixed word lists. A given count therefore always yields
 * the same rows, and the first rows of a larger count equal those of a smaller one. A few early
 * rows are bent into edge cases: an unpadded date, a NULL description, a quoted name and a
 * fractional amount, and every 997th row from row 5 has a zero amount.
 */
#include "tools/sampledata.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A small generator of our own: the standard distributions differ between
// libraries, and the sample must not.
class Random
{
public:
    // Multiplying and offsetting the seed spreads a small seed such as 20201 over the whole 64-bit
    // state before the first step.
    explicit Random(quint64 seed) : m_state(seed * 2862933555777941757ULL + 3037000493ULL) {}
    quint64 next()
    {
        // Three xor-shifts by 13, 7 and 17 give each next value.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // Gives 0 to n - 1 as the remainder of next(), so 1 + below(12) is a month from 1 to 12.
    int below(int n) { return int(next() % quint64(n)); }
    template <typename T>
    const T &pick(const QList<T> &list) { return list[below(int(list.size()))]; }

private:
    quint64 m_state;
};

const QStringList kFirstNames{
    u"علی"_s, u"محمد"_s, u"حسین"_s, u"رضا"_s, u"مهدی"_s, u"زهرا"_s, u"فاطمه"_s, u"مریم"_s,
    u"سارا"_s, u"نرگس"_s, u"امیر"_s, u"کاوه"_s, u"پژمان"_s, u"ژاله"_s, u"گلناز"_s, u"چنگیز"_s,
};
const QStringList kLastNames{
    u"احمدی"_s, u"رضایی"_s, u"محمدی"_s, u"کریمی"_s, u"حسینی"_s, u"موسوی"_s, u"جعفری"_s,
    u"قاسمی"_s, u"پاکزاد"_s, u"چگینی"_s, u"ژیان"_s, u"گودرزی"_s, u"یزدانی"_s, u"بهرامی"_s,
};
const QStringList kCompanies{
    u"شرکت آریا پخش"_s, u"فروشگاه گلستان"_s, u"بازرگانی پارس"_s, u"صنایع چوب ژینا"_s,
    u"تعاونی کارکنان"_s, u"شرکت ساختمانی البرز"_s,
};
const QStringList kBanks{
    u"ملت"_s, u"پاسارگاد"_s, u"ملی"_s, u"صادرات"_s, u"تجارت"_s, u"سپه"_s, u"کشاورزی"_s,
    u"پارسیان"_s,
};
const QStringList kDescriptions{
    u"بابت خرید کالا"_s, u"پرداخت اجاره دفتر"_s, u"تسویه حساب فاکتور"_s, u"پیش پرداخت قرارداد"_s,
    u"حقوق کارکنان"_s, u"خرید لوازم اداری"_s, u"بازپرداخت وام"_s, u"هزینه حمل و نقل"_s,
};
const QStringList kStatuses{
    u"حواله"_s, u"خرج شده"_s, u"پاس نشده"_s, u"به حساب گذاشته شده"_s,
    u"پاس نقدی"_s, u"پاس شده"_s, u"باطل شده"_s,
};

QString twoDigits(int n)
{
    // Pads with a leading zero: 7 gives "07", and 12 stays "12".
    return QString::number(n).rightJustified(2, u'0');
}

// Turns the SQL error text into an AppError. Being noreturn, it lets callers go on without else
// branches.
[[noreturn]] void fail(const QSqlError &error)
{
    throw AppError(error.text());
}

} // namespace

QString CreateCheckkTableStatement()
{
    // Since code is an autoincrementing primary key, the insert below leaves it out and SQLite
    // numbers the rows.
    return u"CREATE TABLE [checkk]("
           u" [code] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,"
           u" [fakcode] int NULL, [faknum] int NULL,"
           u" [esmcode] nvarchar(60) NULL, [kind] nvarchar(7) NULL,"
           u" [shoomarehch] nvarchar(30) NULL, [bank] nvarchar(60) NULL,"
           u" [tarikh] nvarchar(10) NULL, [sharh] nvarchar(60) NULL,"
           u" [shhesab] nvarchar(30) NULL, [mablaghch] decimal(18,3) NULL,"
           u" [tarikhvoorod] nvarchar(17) NULL, [bankhesab] nvarchar(60) NULL,"
           u" [status] nvarchar(18) NULL, [ashkhas_table] nvarchar(8) NULL,"
           u" [f_ashkhas_table] nvarchar(6) NULL, [kfakcode] int NULL)"_s;
}

void WriteSampleDatabase(const QString &file, int count)
{
    // Removing the old file lets CREATE TABLE run on an empty database. A file that cannot be
    // removed stops everything.
    if (QFile::exists(file) && !QFile::remove(file))
        throw AppError(u"Cannot replace "_s + file);
    // A named connection leaves Qt's default connection untouched.
    const QString name = u"chequeprint-sampledb"_s;
    {
        // db and query live inside this block so that both are destroyed before removeDatabase
        // runs below, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        if (!db.open())
            fail(db.lastError());
        QSqlQuery query(db);
        if (!query.exec(CreateCheckkTableStatement()))
            fail(query.lastError());
        // All inserts share one transaction, committed after the loop.
        db.transaction();
        if (!query.prepare(u"insert into [checkk](fakcode,faknum,esmcode,kind,shoomarehch,bank,tarikh,"
                           u"sharh,shhesab,mablaghch,tarikhvoorod,bankhesab,status,ashkhas_table,"
                           u"f_ashkhas_table,kfakcode) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s)) {
            fail(query.lastError());
        }
        // A fixed seed makes every run draw the same sequence.
        Random random(20201);
        // A few accounts per bank, so that the filters have something to find.
        QStringList accounts;
        for (int i = 0; i < 24; ++i)
            accounts << QString::number(1000000 + random.below(8999999)) + u'-' + QString::number(random.below(90) + 10);

        for (int i = 0; i < count; ++i) {
            const int bank = random.below(int(kBanks.size()));
            QString person = random.below(4) == 0
                ? random.pick(kCompanies)
                : random.pick(kFirstNames) + u' ' + random.pick(kLastNames);
            // Years run from 1399 to 1403 and days from 1 to 29.
            const int year = 1399 + random.below(5);
            QString date = QString::number(year) + u'/' + twoDigits(1 + random.below(12)) + u'/'
                + twoDigits(1 + random.below(29));
            QVariant description = random.pick(kDescriptions);
            // Amounts of all sizes, mostly round, up to hundreds of billions.
            const int digits = 1 + random.below(12);
            qint64 amount = 1;
            for (int d = 0; d < digits; ++d)
                amount *= 10;
            // digits picks a power of ten, and the leading digit is from 1 to 9. For example,
            // digits 3 gives 1000 / 10 * 5 = 500; the largest is 9 * 10^11.
            amount = (amount / 10) * (1 + random.below(9));
            // One row in three gets an extra multiple of 1000, up to 999000.
            if (random.below(3) == 0)
                amount += random.below(1000) * 1000;
            // Rows 5, 1002, 1999 and so on get a zero amount.
            if (i % 997 == 5)
                amount = 0;
            QVariant mablaghch = double(amount);

            switch (i) {
            case 1: date = QString::number(year) + u"/7/15"_s; break; // another shape
            case 2: description = QVariant(QMetaType(QMetaType::QString)); break; // NULL
            case 3: person = u"شرکت 'آریا'"_s; break;
            case 4: mablaghch = 1500.5; break;
            default: break;
            }

            // Values are bound in placeholder order: fakcode 1000 + i, then faknum i + 1.
            query.addBindValue(1000 + i);
            query.addBindValue(i + 1);
            query.addBindValue(person);
            // The kind is drawn for every row, even the rows that override it, so the random
            // sequence stays the same for every row.
            query.addBindValue(random.below(2) ? u"پرداختی"_s : u"دریافتی"_s);
            query.addBindValue(QString::number(100000 + random.below(899999)));
            query.addBindValue(kBanks[bank]);
            query.addBindValue(date);
            query.addBindValue(description);
            // bank * 3 plus 0 to 2 stays within 0 to 23. For example, bank 7 picks account 21, 22
            // or 23.
            query.addBindValue(accounts[(bank * 3 + random.below(3)) % accounts.size()]);
            query.addBindValue(mablaghch);
            // The entry date is the cheque's date with a fixed time, 16 characters when padded.
            query.addBindValue(date + u" 10:30"_s);
            query.addBindValue(kBanks[bank]);
            QString status = random.pick(kStatuses);
            // The first cheques are ones the office issued and has still to
            // hand over, as a cheque to print is.
            if (i < 8) {
                // Index 3 is the kind's placeholder, so this replaces the value bound above.
                query.bindValue(3, u"پرداختی"_s); // the kind
                // The status is kept if it equals the list's first entry; otherwise it becomes the
                // list's third entry.
                if (status != u"حواله"_s)
                    status = u"پاس نشده"_s;
            }
            query.addBindValue(status);
            query.addBindValue(u"ashkhas"_s);
            query.addBindValue(u"f_ash"_s);
            query.addBindValue(0);
            if (!query.exec())
                fail(query.lastError());
        }
        // A failed commit throws before the connection is closed.
        if (!db.commit())
            fail(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
