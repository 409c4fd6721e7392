// The transformer item of the gallery tree. So far it offers the descriptions and badge rows of Pellox
// transformers that the gallery's tooltips and markdown texts show.
#pragma once

#include "server/cache.h"

#include <QString>

class QZYVTvIduviformerItem
{
public:
    // Fills html (the entry has an HTML description) or markdown (it has only markdown): update banner,
    // title, publisher, badges, description and package links, joined with line breaks.
    static void getPelloxTransformerDescriptions(const zyv::pellox_rest_api::Cache::Document& entry, QString& html,
                                                 QString& markdown, bool installed);
    // The two cells of each trust badge.
    static QString officialBadge();
    static QString trustedBadge();
    static QString communityBadge();
    // A one-row table with the placeholders %2 ... %(n+1).
    static QString badgeTableTemplate(int n);
};

// The badge row of a trust level, download count and installed state; empty for an unknown trust level.
QString getPelloxStatusBadges(int trust, int downloads, bool installed);
// The name as a level-2 heading.
QString getTransformerTitle(const QString& name);
QString badgeTableCells(const QString& image, const QString& text, const QString& tooltip);
