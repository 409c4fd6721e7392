#include "jsoncomponentwriter.h"

#include <QtCore/QIODevice>
#include <QtCore/QJsonDocument>

JSONComponentWriter::JSONComponentWriter(QIODevice* device, int documentType, int saveMode)
    : ZQWComponentWriter(documentType), m_device(device), m_mode(saveMode)
{
    if (!m_device || !m_device->isWritable())
        m_error = true;
}

JSONComponentWriter::~JSONComponentWriter()
{
    if (!m_finished)
        finish();
}

void JSONComponentWriter::writeHeader(const QList<QPair<QString, QString>>& tags)
{
    for (const auto& tag : tags)
        m_header.append(QJsonObject{{QStringLiteral("name"), tag.first}, {QStringLiteral("value"), tag.second}});
}

void JSONComponentWriter::startElement(const QString& name)
{
    m_open.push_back(QJsonObject{{QStringLiteral("element"), name}});
    m_children.emplace_back();
}

void JSONComponentWriter::attribute(const QString& name, const QString& value)
{
    if (!m_open.empty() && m_children.back().isEmpty())
        m_open.back().insert(name, value);
}

void JSONComponentWriter::endElement()
{
    if (m_open.empty())
        return;
    QJsonObject element = std::move(m_open.back());
    QJsonArray children = std::move(m_children.back());
    m_open.pop_back();
    m_children.pop_back();
    if (!children.isEmpty())
        element.insert(QStringLiteral("children"), children);
    if (m_open.empty())
        m_body = element;
    else
        m_children.back().append(element);
}

bool JSONComponentWriter::finish()
{
    if (m_finished)
        return !m_error;
    m_finished = true;
    while (!m_open.empty())
        endElement();
    if (m_error)
        return false;
    QJsonObject document{{QStringLiteral("format"), QStringLiteral("zyv-workspace")},
                         {QStringLiteral("version"), 1},
                         {QStringLiteral("documentType"), documentType()},
                         {QStringLiteral("saveMode"), m_mode},
                         {QStringLiteral("header"), m_header},
                         {QStringLiteral("body"), m_body}};
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (m_device->write(text) != text.size())
        m_error = true;
    return !m_error;
}
