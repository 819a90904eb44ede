#pragma once

// A SQLite file of a few sample cheques in a folder of its own, prepared as
// the program's start prepares it, and a connection and query on it: what
// the tests of logic that start no program read and write.

#include "data/database.h"
#include "domain/preparation.h"

#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct PreparedDatabase
{
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
    std::unique_ptr<Connection> con;
    std::unique_ptr<Query> q;

    void make(int cheques = 3)
    {
        dir = std::make_unique<QTemporaryDir>();
        file = dir->filePath(QStringLiteral("cheques.db"));
        WriteSampleDatabase(file, cheques);
        con = std::make_unique<Connection>();
        con->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file);
        q = std::make_unique<Query>(*con);
        QCOMPARE(PrepareDatabase(*q, dir->path() + u'/'), PrepareOutcome::Done);
    }

    void drop()
    {
        q.reset();
        con.reset();
        dir.reset();
    }
};
