// SvgCost.cpp: one pass over the document with Qt's stream reader, then the uses resolved with memory.
#include "readers/pictures/SvgCost.h"

#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

namespace mastline {

namespace {

// Deeper nesting or more uses than any drawn icon has: refused unmeasured, which also bounds the work of
// measuring (each use is carried up through its ancestors).
constexpr std::size_t kMaxDepth = 256;
constexpr int kMaxUses = 4096;

// Qt's SVG reader does not process namespaces, so neither does this: "xlink:href" is taken as "href".
QStringView LocalName(QStringView qualified)
{
    const qsizetype colon = qualified.lastIndexOf(u':');
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

// The geometry attributes whose numbers a renderer turns into segments.
bool IsGeometry(QStringView name)
{
    return name == u"d" || name == u"points";
}

std::int64_t NumbersIn(QStringView text)
{
    std::int64_t numbers = 0;
    bool inNumber = false;
    for (QChar c : text) {
        const bool digit = c.isDigit();
        numbers += digit && !inNumber;
        inNumber = digit || (inNumber && c == u'.');
    }
    return numbers;
}

// An element's own cost and the ids its subtree's uses refer to.
struct Subtree {
    std::int64_t Own {0};
    std::vector<QString> Uses;
};

class CostResolver {
public:
    CostResolver(const QHash<QString, Subtree>& byId, std::int64_t limit) : m_byId(byId), m_limit(limit) {}

    std::int64_t Of(const Subtree& subtree)
    {
        std::int64_t cost = subtree.Own;
        for (const QString& id : subtree.Uses) {
            cost += OfId(id);
            if (cost > m_limit)
                return m_limit + 1;
        }
        return cost;
    }

private:
    std::int64_t OfId(const QString& id)
    {
        const auto known = m_cost.constFind(id);
        if (known != m_cost.constEnd())
            return *known;
        const auto found = m_byId.constFind(id);
        if (found == m_byId.constEnd())
            return 0;                   // a dangling reference draws nothing
        m_cost.insert(id, m_limit + 1); // while it is resolved: reaching it again is a cycle
        const std::int64_t cost = Of(*found);
        m_cost.insert(id, cost);
        return cost;
    }

    const QHash<QString, Subtree>& m_byId;
    std::int64_t m_limit;
    QHash<QString, std::int64_t> m_cost;
};

QString ReferredId(const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (LocalName(attribute.name()) == u"href" && attribute.value().startsWith(u'#'))
            return attribute.value().mid(1).toString();
    }
    return {};
}

} // namespace

std::int64_t SvgDrawingCost(QByteArrayView svg, std::int64_t limit)
{
    QXmlStreamReader reader(QByteArray::fromRawData(svg.data(), svg.size()));
    reader.setNamespaceProcessing(false);
    QHash<QString, Subtree> byId;
    // The open elements, each with its subtree so far and its id; the document itself at the bottom.
    std::vector<std::pair<Subtree, QString>> open(1);
    std::int64_t counted = 0;
    int uses = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            Subtree element {1, {}};
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (IsGeometry(attribute.name()))
                    element.Own += NumbersIn(attribute.value());
            }
            const bool use = LocalName(reader.name()) == u"use";
            if (use && ++uses > kMaxUses)
                return limit + 1;
            if (use) {
                if (QString id = ReferredId(reader.attributes()); !id.isEmpty())
                    element.Uses.push_back(std::move(id));
            }
            counted += element.Own;
            if (counted > limit || open.size() > kMaxDepth)
                return limit + 1; // already too much without a single use
            open.emplace_back(std::move(element), reader.attributes().value(QStringLiteral("id")).toString());
        } else if (token == QXmlStreamReader::EndElement && open.size() > 1) {
            auto [element, id] = std::move(open.back());
            open.pop_back();
            Subtree& parent = open.back().first;
            parent.Own += element.Own;
            parent.Uses.insert(parent.Uses.end(), element.Uses.begin(), element.Uses.end());
            if (!id.isEmpty())
                byId.insert(id, element);
        }
    }
    if (reader.hasError())
        return limit + 1;
    return std::min(CostResolver(byId, limit).Of(open.front().first), limit + 1);
}

} // namespace mastline
