// The workspace of the run benchmarks: a CSV of `rows` roads through five transformers (AttributeManager,
// AttributeCreator, Tester, Sorter, Counter) to a CSV writer "out/result.csv", with or without data caching.
#pragma once

#include <QtCore/QByteArray>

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

} // namespace runbench
