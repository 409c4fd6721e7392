#include "engine/zyvfeature.h"
#include "zyvtest.h"

// A feature's attributes as the engine stores them (names shared and indexed, values in one block)
// behave as plain lists of names and values: after any sequence of changes every name is found where
// it is, with its value, on either side of the index's threshold, and a copy keeps what it had.
class TestFeatureStorage : public QObject
{
    Q_OBJECT

private:
    // The feature and the plain lists it stands for agree.
    static void checkAgainst(const ZYVFeature& f, const QStringList& names, const QStringList& values)
    {
        QCOMPARE(f.names.list(), names);
        QCOMPARE(f.values.toList(), values);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(f.indexOf(names.at(i)), i);
            QCOMPARE(f.value(names.at(i)), values.at(i));
        }
        QCOMPARE(f.indexOf(QStringLiteral("no such name")), qsizetype(-1));
    }

private slots:
    // Steps: "+name=value" sets (adds or changes), "-name" removes, "name>other" renames; applied to a
    // feature of `start` attributes a0..aN and to plain lists alike.
    void changesKeepEveryNameFindable_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("steps");
        const QStringList steps{"+x=1", "+a1=changed", "-a0", "+y=", "a2>z", "+a2=again", "-x", "z>a0", "+long=" + QString(300, 'v'), "-y"};
        for (const int start : {2, 11, 12, 13, 40, 2000})
            QTest::addRow("%d attributes", start) << start << steps;
    }
    void changesKeepEveryNameFindable()
    {
        QFETCH(int, start);
        QFETCH(QStringList, steps);
        ZYVFeature f;
        QStringList names;
        QStringList values;
        for (int i = 0; i < start; ++i) {
            f.set(QStringLiteral("a%1").arg(i), QString::number(i));
            names.append(QStringLiteral("a%1").arg(i));
            values.append(QString::number(i));
        }
        checkAgainst(f, names, values);
        for (const QString& step : std::as_const(steps)) {
            const ZYVFeature before = f;
            const QStringList namesBefore = names;
            const QStringList valuesBefore = values;
            if (step.startsWith(QLatin1Char('+'))) {
                const QString name = step.mid(1).section(QLatin1Char('='), 0, 0);
                const QString value = step.section(QLatin1Char('='), 1);
                f.set(name, value);
                const qsizetype i = names.indexOf(name);
                if (i < 0) {
                    names.append(name);
                    values.append(value);
                } else {
                    values[i] = value;
                }
            } else if (step.startsWith(QLatin1Char('-'))) {
                f.remove(step.mid(1));
                const qsizetype i = names.indexOf(step.mid(1));
                if (i >= 0) {
                    names.removeAt(i);
                    values.removeAt(i);
                }
            } else {
                const QString from = step.section(QLatin1Char('>'), 0, 0);
                const QString to = step.section(QLatin1Char('>'), 1);
                f.rename(from, to);
                if (names.contains(from) && from != to) {
                    const qsizetype old = names.indexOf(to);
                    if (old >= 0) {
                        names.removeAt(old);
                        values.removeAt(old);
                    }
                    names[names.indexOf(from)] = to;
                }
            }
            checkAgainst(f, names, values);
            checkAgainst(before, namesBefore, valuesBefore);
        }
    }

    // Features of one stream share their names, also after each gets the same new attribute, and many
    // features of a few values each take one block of values apiece.
    void aStreamSharesItsNames()
    {
        ZYVFeature first;
        for (int i = 0; i < 20; ++i)
            first.set(QStringLiteral("n%1").arg(i), QStringLiteral("v"));
        ZYVFeatureList stream(100, first);
        for (qsizetype i = 0; i < stream.size(); ++i)
            stream[i].set(QStringLiteral("added"), QString::number(i));
        for (const ZYVFeature& f : std::as_const(stream))
            QCOMPARE(f.names.identity(), stream.first().names.identity());
        QCOMPARE(stream.at(7).value(QStringLiteral("added")), QStringLiteral("7"));
        QCOMPARE(first.indexOf(QStringLiteral("added")), qsizetype(-1));
    }
};

ZYV_TEST_MAIN(TestFeatureStorage)
#include "tst_featurestorage.moc"
