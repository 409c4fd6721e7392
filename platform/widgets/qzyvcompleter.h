// The completer of the suite's search fields. So far it offers the camel-case pattern of a typed word,
// which the quick-add search also uses.
#pragma once

#include <QCompleter>
#include <QRegularExpression>

class QZYVCompleter : public QCompleter
{
    Q_OBJECT

public:
    using QCompleter::QCompleter;

    // A pattern that matches a name whose words start with the word's characters, in order: "am" finds
    // "AttributeManager", "cr" finds "CSVReader" and "CSV reader". A word of a name starts at an upper-case
    // letter, after a character that is neither letter nor digit, or (for a run of capitals) at the last
    // capital before lower-case letters. Letters match in either case; every other character stands for
    // itself. The pattern is not anchored; it uses only syntax that Perl-style engines share.
    static QRegularExpression toCamelCaseQRegExp(const QString& word);
};
