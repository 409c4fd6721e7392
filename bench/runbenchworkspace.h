// The workspaces of the run benchmarks: a CSV of `rows` roads through five transformers (AttributeManager,
// AttributeCreator, Tester, Sorter, Counter) to a CSV writer "out/result.csv", with or without data caching;
// the same roads through five text transformers, or straight to the writer; and squares through
// AreaCalculator, Bufferer and a Dissolver by a grouping attribute; one feature of many properties through
// five transformers.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

namespace runbench {

inline QByteArray benchCsv(int rows)
{
    QByteArray out("id,name,lanes,length_km\n");
    out.reserve(rows * 32);
    for (int i = 1; i <= rows; ++i)
        out += QByteArray::number(i) + ",Road " + QByteArray::number(i % 977) + ',' + QByteArray::number(1 + i % 4) + ','
            + QByteArray::number((i % 1000) / 10.0) + '\n';
    return out;
}

inline QByteArray benchWorkspace(bool caching)
{
    QByteArray out("ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n");
    if (caching)
        out += "#! ENABLE_DATA_CACHING=\"Yes\"\n";
    out += R"ZQW(<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="roads.csv"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="CSV">
      <parameter name="DST_DATASET" value="out/result.csv"/>
    </dataset>
    <record id="1" keyword="SRC" source="1" format="CSV" name="roads" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="roads"><port id="1.2"/></featuretype>
    </record>
    <transformer id="2" type="AttributeManager" name="Km" x="200" y="0" w="100" h="30">
      <parameter name="ATTRIBUTE_ACTIONS" value="lane_km,SET_TO,@Evaluate(@Value(lanes)*@Value(length_km))"/>
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Output"><port id="2.4"/></featuretype>
    </transformer>
    <transformer id="3" type="AttributeCreator" name="Label" x="400" y="0" w="100" h="30">
      <parameter name="NEW_ATTRIBUTES" value="label,@Value(name) (@Value(lanes))"/>
      <featuretype id="3.1" side="in" name="Input"><port id="3.2"/></featuretype>
      <featuretype id="3.3" side="out" name="Output"><port id="3.4"/></featuretype>
    </transformer>
    <transformer id="4" type="Tester" name="Long" x="600" y="0" w="100" h="30">
      <parameter name="TEST_CLAUSES" value="@Value(lane_km),&gt;,1"/>
      <featuretype id="4.1" side="in" name="Input"><port id="4.2"/></featuretype>
      <featuretype id="4.3" side="out" name="PASSED"><port id="4.4"/></featuretype>
      <featuretype id="4.5" side="out" name="FAILED"><port id="4.6"/></featuretype>
    </transformer>
    <transformer id="5" type="Sorter" name="Sort" x="800" y="0" w="100" h="30">
      <parameter name="SORT_BY" value="lane_km,numeric,descending"/>
      <featuretype id="5.1" side="in" name="Input"><port id="5.2"/></featuretype>
      <featuretype id="5.3" side="out" name="Output"><port id="5.4"/></featuretype>
    </transformer>
    <transformer id="6" type="Counter" name="Rank" x="1000" y="0" w="100" h="30">
      <parameter name="COUNT_ATTR" value="rank"/>
      <featuretype id="6.1" side="in" name="Input"><port id="6.2"/></featuretype>
      <featuretype id="6.3" side="out" name="Output"><port id="6.4"/></featuretype>
    </transformer>
    <record id="7" keyword="DST" source="0" format="CSV" name="result" x="1200" y="0" w="100" h="30">
      <featuretype id="7.1" side="in" name="result"><port id="7.2"/></featuretype>
    </record>
    <link id="8" from="1.2" to="2.2"/>
    <link id="9" from="2.4" to="3.2"/>
    <link id="10" from="3.4" to="4.2"/>
    <link id="11" from="4.4" to="5.2"/>
    <link id="12" from="5.4" to="6.2"/>
    <link id="13" from="6.4" to="7.2"/>
  </document>
</workspace>
)ZQW";
    return out;
}

// A workspace of one CSV reader "roads.csv" (or GeoJSON "squares.geojson"), the transformers given as
// XML elements with ids from 2 and one input and output each (the output named by `outputs`), and a
// writer of `format` on "out/result.<suffix>".
inline QByteArray chainWorkspace(const QList<QByteArray>& transformers, bool geojson = false)
{
    QByteArray out("ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n<workspace version=\"1\" type=\"0\">\n"
                   "  <document role=\"main\" title=\"Main\" primaryreader=\"SRC\">\n");
    const QByteArray format = geojson ? "GEOJSON" : "CSV";
    const QByteArray source = geojson ? "squares.geojson" : "roads.csv";
    const QByteArray type = geojson ? "squares" : "roads";
    out += "    <dataset keyword=\"SRC\" reader=\"1\" format=\"" + format + "\">\n      <parameter name=\"SRC_DATASET\" value=\""
        + source + "\"/>\n    </dataset>\n";
    out += "    <dataset keyword=\"DST\" reader=\"0\" format=\"" + format + "\">\n      <parameter name=\"DST_DATASET\" value=\"out/result."
        + (geojson ? QByteArray("geojson") : QByteArray("csv")) + "\"/>\n    </dataset>\n";
    out += "    <record id=\"1\" keyword=\"SRC\" source=\"1\" format=\"" + format + "\" name=\"" + type
        + "\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">\n      <featuretype id=\"1.1\" side=\"out\" name=\"" + type
        + "\"><port id=\"1.2\"/></featuretype>\n    </record>\n";
    int id = 2;
    for (const QByteArray& t : transformers) {
        QByteArray x = t;
        x.replace("@ID", QByteArray::number(id));
        out += x;
        ++id;
    }
    const QByteArray writer = QByteArray::number(id);
    out += "    <record id=\"" + writer + "\" keyword=\"DST\" source=\"0\" format=\"" + format + "\" name=\"result\" x=\"0\" y=\"0\" "
        "w=\"100\" h=\"30\">\n      <featuretype id=\"" + writer + ".1\" side=\"in\" name=\"result\"><port id=\"" + writer
        + ".2\"/></featuretype>\n    </record>\n";
    int link = id + 1;
    for (int from = 1; from < id; ++from) {
        const QByteArray port = from == 1 ? QByteArray("1.2") : QByteArray::number(from) + ".4";
        out += "    <link id=\"" + QByteArray::number(link++) + "\" from=\"" + port + "\" to=\"" + QByteArray::number(from + 1) + ".2\"/>\n";
    }
    out += "  </document>\n</workspace>\n";
    return out;
}

// A transformer element for chainWorkspace: its type, its parameters ("NAME=value" pairs, values as
// the workspace stores them) and its output port.
inline QByteArray transformer(const QByteArray& type, const QList<QPair<QByteArray, QByteArray>>& parameters,
                              const QByteArray& output = "Output")
{
    QByteArray out = "    <transformer id=\"@ID\" type=\"" + type + "\" name=\"" + type + "_@ID\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">\n";
    for (const auto& [name, value] : parameters)
        out += "      <parameter name=\"" + name + "\" value=\"" + value + "\"/>\n";
    out += "      <featuretype id=\"@ID.1\" side=\"in\" name=\"Input\"><port id=\"@ID.2\"/></featuretype>\n"
           "      <featuretype id=\"@ID.3\" side=\"out\" name=\"" + output + "\"><port id=\"@ID.4\"/></featuretype>\n"
           "    </transformer>\n";
    return out;
}

// Five text transformers on the roads: blanks replaced, case changed, trimmed, a label made, ids padded.
inline QByteArray textWorkspace()
{
    return chainWorkspace({transformer("StringReplacer", {{"REPLACE_ATTRS", "name"}, {"FIND_TEXT", "Road"}, {"REPLACEMENT", "Rd"},
                                                          {"USE_REGEX", "No"}}),
                           transformer("CaseChanger", {{"CASE_ATTRS", "name"}, {"CASE_CHANGE", "Upper"}}),
                           transformer("StringTrimmer", {{"TRIM_ATTRS", "name"}, {"TRIM_TYPE", "Both"}}),
                           transformer("StringConcatenator", {{"STRING_PARTS", "@Value(name)&lt;space&gt;(@Value(lanes))"},
                                                              {"RESULT_ATTR", "label"}}),
                           transformer("StringPadder", {{"PAD_ATTRS", "id"}, {"LENGTH", "8"}, {"PAD_CHARACTER", "0"}, {"SIDE", "Left"}})});
}

// The roads straight from reader to writer, the memory a run needs without transformers.
inline QByteArray passWorkspace()
{
    return chainWorkspace({});
}

// One feature (a point) of `n` properties p0, p1, ... as "squares.geojson", for wideWorkspace.
inline QByteArray wideGeoJson(int n)
{
    QByteArray out("{\"type\":\"FeatureCollection\",\"features\":[\n{\"type\":\"Feature\",\"properties\":{");
    out.reserve(n * 20);
    for (int i = 0; i < n; ++i)
        out += (i ? ",\"p" : "\"p") + QByteArray::number(i) + "\":\"value " + QByteArray::number(i) + '"';
    out += "},\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}}\n]}\n";
    return out;
}

// The wide feature through five transformers that each look attributes up by name (one made from two,
// one renamed, one changed in case, one padded, one removed) to a GeoJSON writer.
inline QByteArray wideWorkspace(int n)
{
    const QByteArray last = "p" + QByteArray::number(n - 1);
    return chainWorkspace({transformer("AttributeCreator", {{"NEW_ATTRIBUTES", "joined,@Value(p0)-@Value(" + last + ")"}}),
                           transformer("AttributeRenamer", {{"RENAME_LIST", "p1,first"}}),
                           transformer("CaseChanger", {{"CASE_ATTRS", last}, {"CASE_CHANGE", "Upper"}}),
                           transformer("StringPadder", {{"PAD_ATTRS", "p2"}, {"LENGTH", "12"}, {"PAD_CHARACTER", "0"}, {"SIDE", "Left"}}),
                           transformer("AttributeRemover", {{"REMOVE_ATTRS", "p3"}})},
                          true);
}

// `n` squares of side 8 on a grid of 10, in groups of 10,000 (ten rows of a thousand).
inline QByteArray squaresGeoJson(int n)
{
    QByteArray out("{\"type\":\"FeatureCollection\",\"features\":[\n");
    out.reserve(qsizetype(n) * 150);
    for (int i = 0; i < n; ++i) {
        const QByteArray x = QByteArray::number((i % 1000) * 10);
        const QByteArray y = QByteArray::number((i / 1000) * 10);
        const QByteArray x2 = QByteArray::number((i % 1000) * 10 + 8);
        const QByteArray y2 = QByteArray::number((i / 1000) * 10 + 8);
        if (i)
            out += ",\n";
        out += "{\"type\":\"Feature\",\"properties\":{\"id\":" + QByteArray::number(i) + ",\"block\":" + QByteArray::number(i / 10000)
            + "},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[[" + x + "," + y + "],[" + x2 + "," + y + "],[" + x2 + "," + y2
            + "],[" + x + "," + y2 + "],[" + x + "," + y + "]]]}}";
    }
    out += "\n]}\n";
    return out;
}

// The squares measured, grown by 1.5 (so that neighbours overlap) and dissolved by block.
inline QByteArray polygonWorkspace()
{
    return chainWorkspace({transformer("AreaCalculator", {{"AREA_ATTR", "area"}}),
                           transformer("Bufferer", {{"BUFFER_DISTANCE", "1.5"}}, "BUFFERED"),
                           transformer("Dissolver", {{"GROUP_BY", "block"}}, "AREA")},
                          true);
}

} // namespace runbench
