#pragma once

#include <QList>
#include <QString>

#include <functional>

class PrintQuestions;
class Query;

// Several cheques printed with one template, one page each, in the order
// given, as one job on the printer chosen on this machine. Cheques that
// cannot be printed, or were printed before, are listed to the user first;
// those printed before go again only when the user agrees. Every page handed
// over is registered as one print.
struct BatchResult
{
    QList<qint64> printed; // in the order printed
    QList<qint64> skipped; // claimed by another user meanwhile, or not claimed
    bool cancelled = false;
    QString destination;
};

// `beforePage(done, total, chequeNumber)` runs before each page; false stops
// the batch there, the pages before it still printed.
using BatchProgress = std::function<bool(int done, int total, const QString &chequeNumber)>;

// Its questions (one, before any page) and what it tells go through
// `questions`.
BatchResult PrintChequeBatch(qint64 chequeId, const QString &title, const QList<qint64> &codes, Query &q,
                             PrintQuestions &questions, const BatchProgress &beforePage);
