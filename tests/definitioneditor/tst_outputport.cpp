#include "zyvtest.h"

#include "definitioneditor/zqxoutputportconfigurationwidget.h"
#include "definitioneditor/zqxporttable.h"

#include <xformdef/zqxtransformer.h>

using ui::xform::def::OutputPort;

// The output-port editor's tables: what a port loads as and what the rows read back as.
class TestOutputPort : public QObject
{
    Q_OBJECT

    static QList<QStringList> rows(const ZqxOutputPortConfigurationWidget& editor, const char* table)
    {
        return editor.table(QLatin1String(table))->rows();
    }

private slots:
    void preservedLists_data()
    {
        QTest::addColumn<std::optional<QStringList>>("inputs"); // of one preserved-attributes entry; null: no list
        QTest::addColumn<bool>("absentEntries"); // preserveAttributes absent altogether
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("readsAbsent"); // the entry's input list reads back absent
        QTest::newRow("no preserved entries") << std::optional<QStringList>() << true << "<all_input_ports>" << true;
        QTest::newRow("entry without list") << std::optional<QStringList>() << false << "<all_input_ports>" << true;
        QTest::newRow("empty list") << std::optional<QStringList>(QStringList()) << false << "<all_input_ports>" << true;
        QTest::newRow("two ports") << std::optional<QStringList>(QStringList{"A", "B"}) << false << "A B" << false;
    }
    void preservedLists()
    {
        QFETCH(std::optional<QStringList>, inputs);
        QFETCH(bool, absentEntries);
        QFETCH(QString, cell);
        QFETCH(bool, readsAbsent);
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        if (!absentEntries) {
            OutputPort::PreservesAttributes entry;
            entry.inputPorts_ = inputs;
            entry.prefix_ = QStringLiteral("p_");
            port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>{entry};
        }
        editor.setPortConfig(port, true);
        QCOMPARE(rows(editor, ZqxOutputPortConfigurationWidget::kPreservesAttrTable).value(0).value(0), cell);
        OutputPort back(QStringLiteral("OUT"));
        editor.getPortConfig(back);
        if (absentEntries) {
            QVERIFY(!back.preserveAttributes);
            QVERIFY(!back.preservesGeometry);
            return;
        }
        QCOMPARE(back.preserveAttributes->size(), size_t(1));
        QCOMPARE(!back.preserveAttributes->at(0).inputPorts_.has_value(), readsAbsent);
        QCOMPARE(back.preserveAttributes->at(0).prefix(), QStringLiteral("p_"));
    }

    void cellsReadBack_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("expected"); // a summary of what the port holds afterwards
        QTest::newRow("reference") << "attributesTable" << QStringList{"$(COUNT)", "", ""} << "ref:COUNT";
        QTest::newRow("not a reference") << "attributesTable" << QStringList{"$(COUNT) x", "", ""} << "lit:$(COUNT) x";
        QTest::newRow("typed") << "attributesTable" << QStringList{"size", "varchar(20)", ""} << "lit:size varchar(20)";
        QTest::newRow("empty name dropped") << "attributesTable" << QStringList{"", "real64", ""} << "none";
        QTest::newRow("unnamed geometry") << "geometryAddedTable" << QStringList{"", ""} << "geom:";
        QTest::newRow("unnamed marker") << "geometryAddedTable" << QStringList{"<unnamed>", ""} << "geom:";
        QTest::newRow("all inputs among others") << "preservesTable"
                                                 << QStringList{"A <all_input_ports>", "", "", ""} << "all";
        QTest::newRow("attribute names reference")
            << "preservesTable" << QStringList{"A", "", "", "$(NAMES)"} << "names-ref:NAMES";
    }
    void cellsReadBack()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, row);
        QFETCH(QString, expected);
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>(); // loads an empty table
        editor.setPortConfig(port, true);
        editor.table(table)->appendRow(row);
        OutputPort back(QStringLiteral("OUT"));
        editor.getPortConfig(back);
        QString summary = QStringLiteral("none");
        if (table == QLatin1String("attributesTable") && !back.attributesAdded.empty()) {
            const OutputPort::Attribute& a = back.attributesAdded.front();
            summary = ui::param::def::isParameterReference(a.name) ? "ref:" + std::get<0>(a.name) : "lit:" + std::get<1>(a.name);
            if (!row.value(1).isEmpty())
                summary += ' ' + ui::xform::def::outputPortAttributeTypeAsString(a);
        } else if (table == QLatin1String("geometryAddedTable")) {
            summary = "geom:" + ui::param::def::parameterOrStringToString(back.geometryAdded.at(0).name());
            QCOMPARE(back.geometryAdded.at(0).geometryTypes, QList<int>{0});
            editor.setPortConfig(back, true);
            QCOMPARE(editor.table(table)->rows().at(0).at(0), QStringLiteral("<unnamed>"));
        } else if (table == QLatin1String("preservesTable")) {
            const auto& entry = back.preserveAttributes->at(0);
            summary = entry.inputPorts_ ? QStringLiteral("some") : QStringLiteral("all");
            if (entry.attributeNames_ && ui::param::def::isParameterReference(*entry.attributeNames_))
                summary = "names-ref:" + std::get<0>(*entry.attributeNames_);
        }
        QCOMPARE(summary, expected);
    }

    // The geometry types a table cannot show are kept from the port read into, matched by name; a new
    // row takes [0].
    void geometryTypesKept()
    {
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        for (const auto& [name, types] : {std::pair{QStringLiteral("a"), QList<int>{2, 3}},
                                          std::pair{QStringLiteral("b"), QList<int>{5}}}) {
            OutputPort::Geometry geometry;
            geometry.name_ = ui::param::def::makeConstant<QString>(name);
            geometry.geometryTypes = types;
            port.geometryRemoved.push_back(geometry);
        }
        editor.setPortConfig(port, true);
        ZqxPortTable* table = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kGeometryRemovedTable));
        table->setRows({{"b", ""}, {"a", ""}, {"c", ""}});
        OutputPort back = port;
        editor.getPortConfig(back);
        QCOMPARE(back.geometryRemoved.size(), size_t(3));
        QCOMPARE(back.geometryRemoved.at(0).geometryTypes, QList<int>{5});
        QCOMPARE(back.geometryRemoved.at(1).geometryTypes, (QList<int>{2, 3}));
        QCOMPARE(back.geometryRemoved.at(2).geometryTypes, QList<int>{0});
    }
};

ZYV_TEST_MAIN(TestOutputPort)
#include "tst_outputport.moc"
