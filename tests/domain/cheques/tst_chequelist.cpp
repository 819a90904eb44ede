// The cheque list read in blocks on a SQLite file, without the program: the
// first rows at once, the rest later, and nothing else on the connection
// while a result is still open on it.

#include "domain/cheques/chequelist.h"
#include "domain/cheques/chequelistmodel.h"

#include "common/prepareddatabase.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kCheques = 7;

QList<GridColumn> CodeColumn()
{
    GridColumn code;
    code.field = u"code"_s;
    return {code};
}
} // namespace

class TestChequeList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readsInBlocks_data();
    void readsInBlocks();
    void countSortAndSumReadToTheEnd();
    void modelGrowsWithTheRowsAndReadsOnWhenIdle();
    void connectionUsedMeanwhileReadsTheListFirst();
    void closedOrGoneListLeavesTheConnectionFree();

private:
    std::unique_ptr<ChequeList> openList(int firstBlock);
    QList<qint64> codes(ChequeList &list) const;

    PreparedDatabase m_db;
};

void TestChequeList::init()
{
    m_db.make(kCheques);
}

void TestChequeList::cleanup()
{
    m_db.drop();
}

std::unique_ptr<ChequeList> TestChequeList::openList(int firstBlock)
{
    auto list = std::make_unique<ChequeList>(*m_db.con);
    list->setKeptFields({u"code"_s, u"mablaghch"_s, u"esmcode"_s}, {u"mablaghch"_s});
    list->setText({u"Select * from [Checkk]"_s});
    list->setFirstBlock(firstBlock);
    list->open();
    return list;
}

QList<qint64> TestChequeList::codes(ChequeList &list) const
{
    QList<qint64> found;
    const int code = list.fieldIndex(u"code"_s);
    for (int row = 0; row < list.rowsRead(); ++row)
        found << list.valueAt(row, code).toLongLong();
    return found;
}

void TestChequeList::readsInBlocks_data()
{
    QTest::addColumn<int>("firstBlock");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("firstRead");
    QTest::newRow("whole at once") << 0 << 1 << kCheques;
    QTest::newRow("one, then one at a time") << 1 << 1 << 1;
    QTest::newRow("three, then two at a time") << 3 << 2 << 3;
    QTest::newRow("exactly all") << kCheques << 1 << kCheques;
    QTest::newRow("more than all") << 500 << 20000 << kCheques;
}

// Every row arrives once, in the result's order, whatever the blocks.
void TestChequeList::readsInBlocks()
{
    QFETCH(int, firstBlock);
    QFETCH(int, step);
    QFETCH(int, firstRead);
    QList<qint64> whole;
    for (const QVariant &code : sqliteColumn(m_db.file, u"select code from checkk"_s))
        whole << code.toLongLong();

    const std::unique_ptr<ChequeList> list = openList(firstBlock);
    QCOMPARE(list->rowsRead(), firstRead);
    QCOMPARE(list->recNo(), 0);
    // A block that ends on the last row cannot know it is the last.
    QCOMPARE(list->isComplete(), firstBlock == 0 || firstBlock > kCheques);
    int reads = 0;
    while (list->fetchMore(step))
        QVERIFY(++reads <= kCheques);
    QVERIFY(list->isComplete());
    QCOMPARE(codes(*list), whole);
    QVERIFY(!list->fetchMore(step));
}

void TestChequeList::countSortAndSumReadToTheEnd()
{
    double total = 0;
    for (const QVariant &amount : sqliteColumn(m_db.file, u"select mablaghch from checkk"_s))
        total += amount.toDouble();

    std::unique_ptr<ChequeList> list = openList(2);
    QCOMPARE(list->recordCount(), kCheques);
    QVERIFY(list->isComplete());

    list = openList(2);
    QCOMPARE(list->sum(u"mablaghch"_s), total);

    list = openList(2);
    list->sort(u"mablaghch"_s, Qt::DescendingOrder);
    QCOMPARE(list->rowsRead(), kCheques);
    const int amount = list->fieldIndex(u"mablaghch"_s);
    for (int row = 1; row < kCheques; ++row)
        QVERIFY(list->valueAt(row - 1, amount).toDouble() >= list->valueAt(row, amount).toDouble());
}

void TestChequeList::modelGrowsWithTheRowsAndReadsOnWhenIdle()
{
    const std::unique_ptr<ChequeList> list = openList(2);
    ChequeListModel model(*list);
    model.setColumns(CodeColumn());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy read(&model, &ChequeListModel::listRead);
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.isReading());

    list->fetchMore(3);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 2);
    QCOMPARE(inserted[0][2].toInt(), 4);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(4, 0).data().toLongLong(), codes(*list).value(4));

    // The rest comes in while nothing else happens.
    QVERIFY(read.wait(5000));
    QCOMPARE(model.rowCount(), kCheques);
    QVERIFY(!model.isReading());
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(inserted[1][2].toInt(), kCheques - 1);
}

// An open read holds the file's read lock: a write beside it would wait and
// fail. The list is read to its end first, and the rows still reach the model.
void TestChequeList::connectionUsedMeanwhileReadsTheListFirst()
{
    const std::unique_ptr<ChequeList> list = openList(1);
    ChequeListModel model(*list);
    model.setColumns(CodeColumn());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    m_db.q->run({u"update checkk set sharh = 'x' where code = "_s + QString::number(codes(*list).value(0))});
    QVERIFY(list->isComplete());
    QCOMPARE(model.rowCount(), kCheques);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from checkk where sharh = 'x'"_s).value(0).toInt(), 1);
}

void TestChequeList::closedOrGoneListLeavesTheConnectionFree()
{
    std::unique_ptr<ChequeList> list = openList(1);
    list->close();
    QVERIFY(!list->isOpen());
    m_db.q->run({u"update checkk set sharh = 'y'"_s});

    // A list destroyed halfway is forgotten by the connection.
    list = openList(1);
    list.reset();
    m_db.q->run({u"update checkk set sharh = 'z'"_s});
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from checkk where sharh = 'z'"_s).value(0).toInt(), kCheques);

    // Closing the connection ends the read: the list keeps every row.
    list = openList(1);
    m_db.con->close();
    QVERIFY(list->isComplete());
    QCOMPARE(list->rowsRead(), kCheques);
}

QTEST_MAIN(TestChequeList)
#include "tst_chequelist.moc"
