<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Source of localization_de.qm: /usr/lib/qt6/bin/lrelease localization_de.ts -->
<TS version="2.1" language="de_DE">
<context>
    <name>LocalizationTest</name>
    <message>
        <source>Loading Transformers...</source>
        <translation>Transformer werden geladen...</translation>
    </message>
</context>
</TS>
