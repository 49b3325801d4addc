/*
 * Folds text for searching one UTF-16 unit at a time through aramaHarfi, so every helper uses the
 * same mapping; aramaKatla keeps the length and every character, while kodAnahtari and
 * aramaKelimeleri keep only letters and digits.
 */
#include "ortak/metin.h"

QChar aramaHarfi(QChar c)
{
    switch (c.unicode()) {
    case u'ç':
    case u'Ç':
        return u'C';
    case u'ğ':
    case u'Ğ':
        return u'G';
    case u'ı':
    case u'İ':
    case u'i':
    case u'î':
    case u'Î':
        return u'I';
    case u'ö':
    case u'Ö':
        return u'O';
    case u'ş':
    case u'Ş':
        return u'S';
    case u'ü':
    case u'Ü':
    case u'û':
    case u'Û':
        return u'U';
    case u'â':
    case u'Â':
        return u'A';
    default:
        return c.toUpper();
    }
}

QString aramaKatla(QStringView metin)
{
    // Folding maps one unit to one unit, so the result has the input's length and every slot is
    // filled below.
    QString s(metin.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < metin.size(); ++i)
        s[i] = aramaHarfi(metin[i]);
    return s;
}

QString kodAnahtari(QStringView metin)
{
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin) {
        const QChar k = aramaHarfi(c);
        if (k.isLetterOrNumber())
            s += k;
    }
    return s;
}

QStringList aramaKelimeleri(QStringView metin)
{
    QStringList kelimeler;
    QString kelime;
    // bitir ends a word at any unit that is not a letter or digit and at the end: "Fren balatası,
    // FREN" gives FREN and BALATASI, the repeat dropped.
    const auto bitir = [&] {
        if (!kelime.isEmpty() && !kelimeler.contains(kelime))
            kelimeler.append(kelime);
        kelime.clear();
    };
    for (const QChar c : metin) {
        const QChar k = aramaHarfi(c);
        if (k.isLetterOrNumber())
            kelime += k;
        else
            bitir();
    }
    bitir();
    return kelimeler;
}
