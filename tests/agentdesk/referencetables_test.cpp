// The reference tables: entries numbered from 1, look-ups by id.

#include "agentdesk/session/referencetables.h"

#include <gtest/gtest.h>

TEST(ReferenceTables, LookUpsByIdFirstMatchWins)
{
    tabGroupes.reset();
    tabGroupes.append(4, QStringLiteral("Ventes"));
    tabGroupes.append(-1, QStringLiteral("none"));
    tabGroupes.append(7, QString()); // a slot without a name is still an entry
    tabGroupes.append(4, QStringLiteral("Second"));
    EXPECT_EQ(tabGroupes.count(), 4);
    EXPECT_EQ(tabGroupes.at(1).libelle, QStringLiteral("Ventes"));
    EXPECT_EQ(tabGroupes.at(3).id, 7);

    const struct {
        qint32 id;
        const char* libelle;
    } cases[] = {{4, "Ventes"}, {7, ""}, {-1, ""}, {99, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(getLibGroupe(c.id), QLatin1String(c.libelle)) << c.id;

    tabQualif.reset();
    EXPECT_EQ(getLibQualif(4), QString());
    tabAgents.reset();
    tabAgents.append(12, QStringLiteral("Dupont"));
    EXPECT_EQ(getLibAgent(12), QStringLiteral("Dupont"));
    EXPECT_EQ(getLibQualif(12), QString()); // each table on its own
    tabAgents.reset();
    EXPECT_EQ(getLibAgent(12), QString());
}
