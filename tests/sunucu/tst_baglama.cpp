/*
 * Tests how Dagitici::girdileriBagla turns path segments and a request body into a method's input
 * values. Each data row names a method, the path segments and the body. bagla writes the bound
 * inputs out as short tagged text with yaz and compares that text with the expected list. hatalar
 * instead expects a MetotHatasi whose message contains a given fragment. The rows pin down the
 * binding order: path segments fill inputs first, then the entries of a "_parameters" array in the
 * body, or else the whole body as one value.
 */
#include <QTest>

#include "sunucu/dagitici.h"

using namespace Qt::StringLiterals;

namespace {

using Yoldan = std::vector<std::optional<QString>>;

// The bound inputs written out as text: n for null, s:..., i:..., d:..., b:..., o for an object.
QStringList yaz(const Metot &m, const std::vector<Girdi> &girdiler)
{
    // Only input parameters are written, in parameter order, so the list has one entry per
    // Yon::Girdi parameter.
    QStringList s;
    for (size_t i = 0; i < m.parametreler.size(); ++i) {
        if (m.parametreler[i].yon != Yon::Girdi)
            continue;
        // girdiler is indexed by parameter position, so it must have a slot for every parameter,
        // outputs included.
        const Girdi &g = girdiler[i];
        // An unset value is written as n; a missing input and a null input both come back this
        // way.
        if (std::holds_alternative<std::monostate>(g))
            s << u"n"_s;
        else if (const auto *m = std::get_if<QString>(&g))
            s << u"s:"_s + *m;
        else if (const auto *t = std::get_if<qint64>(&g))
            s << u"i:"_s + QString::number(*t);
        else if (const auto *d = std::get_if<double>(&g))
            s << u"d:"_s + QString::number(*d);
        else if (const auto *b = std::get_if<bool>(&g))
            s << (*b ? u"b:1"_s : u"b:0"_s);
        else
            s << u"o"_s;
    }
    return s;
}

} // namespace

// Lets MetotNo be a QTest data column.
Q_DECLARE_METATYPE(MetotNo)

class BaglamaTesti final : public QObject
{
    Q_OBJECT

private slots:
    void bagla_data()
    {
        QTest::addColumn<MetotNo>("metot");
        QTest::addColumn<QStringList>("yoldan"); // "<null>" for the segment null
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QStringList>("beklenen");

        // No path segments at all.
        const QStringList bos;
        QTest::newRow("path text") << MetotNo::EchoString << QStringList {u"çivi"_s} << QByteArray()
                                   << QStringList {u"s:çivi"_s};
        // An input that neither the path nor the body supplies binds as null instead of failing.
        QTest::newRow("missing input is null")
            << MetotNo::EchoString << bos << QByteArray() << QStringList {u"n"_s};
        QTest::newRow("null segment") << MetotNo::EchoString << QStringList {u"<null>"_s}
                                      << QByteArray() << QStringList {u"n"_s};
        // The body's array fills SepetSecimGuncelle's two integers in order.
        QTest::newRow("_parameters")
            << MetotNo::SepetSecimGuncelle << bos << QByteArray(R"({"_parameters":[12,0]})")
            << QStringList {u"i:12"_s, u"i:0"_s};
        // The body continues where the path stopped: 12 comes from the path and 1 from the array.
        QTest::newRow("path first, then body")
            << MetotNo::SepetSecimGuncelle << QStringList {u"12"_s}
            << QByteArray(R"({"_parameters":[1]})") << QStringList {u"i:12"_s, u"i:1"_s};
        // A body that is not an object with _parameters is the single input; a JSON string is
        // unescaped, so "a\"b" becomes a"b.
        QTest::newRow("single body value, JSON string")
            << MetotNo::EchoString << bos << QByteArray("\"a\\\"b\"") << QStringList {u"s:a\"b"_s};
        QTest::newRow("single body value, plain text")
            << MetotNo::EchoString << bos << QByteArray("düz metin")
            << QStringList {u"s:düz metin"_s};
        // A number bound to a text input becomes its text: 42 gives s:42.
        QTest::newRow("number for a string")
            << MetotNo::EchoString << bos << QByteArray(R"({"_parameters":[42]})")
            << QStringList {u"s:42"_s};
        // true given for an integer binds as 1.
        QTest::newRow("true for an integer")
            << MetotNo::SepetSecimGuncelle << QStringList {u"5"_s, u"true"_s} << QByteArray()
            << QStringList {u"i:5"_s, u"i:1"_s};
        QTest::newRow("doubles, path and body") << MetotNo::KargolarVer << QStringList {u"-3"_s}
                                                << QByteArray() << QStringList {u"i:-3"_s};
        // An object in its type, id and fields form binds to the object input and is written as o.
        QTest::newRow("session object and text")
            << MetotNo::StokAraTezmar << QStringList {u"FREN"_s}
            << QByteArray(
                   R"({"_parameters":[{"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":7}}]})")
            << QStringList {u"s:FREN"_s, u"o"_s};
        QTest::newRow("null object")
            << MetotNo::StokAraTezmar << QStringList {u"FREN"_s}
            << QByteArray(R"({"_parameters":[null]})") << QStringList {u"s:FREN"_s, u"n"_s};
        // A double takes either numeric text or a number: "45292.5" gives d:45292.5, 45300 gives
        // d:45300, and the leading null stays n.
        QTest::newRow("double from text and number")
            << MetotNo::RaporAlinanSiparisler << bos
            << QByteArray(R"({"_parameters":[null,"45292.5",45300]})")
            << QStringList {u"n"_s, u"d:45292.5"_s, u"d:45300"_s};
    }

    void bagla()
    {
        QFETCH(MetotNo, metot);
        QFETCH(QStringList, yoldan);
        QFETCH(QByteArray, govde);
        QFETCH(QStringList, beklenen);
        // The global qualifier is needed because the fetched local variable is also named metot.
        const Metot &m = ::metot(metot);
        Yoldan y;
        // "<null>" becomes an empty optional, which is how a null segment reaches the binder.
        for (const QString &s : yoldan)
            y.push_back(s == u"<null>" ? std::nullopt : std::optional(s));
        QCOMPARE(yaz(m, Dagitici::girdileriBagla(m, y, govde.toStdString())), beklenen);
    }

    void hatalar_data()
    {
        QTest::addColumn<MetotNo>("metot");
        QTest::addColumn<QStringList>("yoldan");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("iletideGecen");

        // Two segments are given for one input, so the message counts 1 consumed out of 2.
        QTest::newRow("too many in the path")
            << MetotNo::EchoString << QStringList {u"a"_s, u"b"_s} << QByteArray()
            << u"consumed only 1 input parameters out of 2"_s;
        // One path value and two body values make 3 given for two inputs, so the message says out
        // of 3.
        QTest::newRow("too many in the body")
            << MetotNo::SepetSecimGuncelle << QStringList {u"1"_s}
            << QByteArray(R"({"_parameters":[1,2]})") << u"out of 3"_s;
        QTest::newRow("not an integer") << MetotNo::KargolarVer << QStringList {u"12a"_s}
                                        << QByteArray() << u"'gn' parametresi bir tamsayı olmalı"_s;
        // A fraction is refused for an integer rather than cut down to 1.
        QTest::newRow("fraction for an integer")
            << MetotNo::KargolarVer << QStringList {} << QByteArray(R"({"_parameters":[1.5]})")
            << u"'gn'"_s;
        // 2147483648 is one past the largest signed 32-bit value, so integers are limited to 32
        // bits even though they are held as qint64.
        QTest::newRow("beyond 32 bits")
            << MetotNo::KargolarVer << QStringList {u"2147483648"_s} << QByteArray() << u"32 bit"_s;
        // The first input is null; the second, with a comma as the decimal sign, is not accepted
        // as a double.
        QTest::newRow("comma decimal")
            << MetotNo::RaporAlinanSiparisler << QStringList {u"<null>"_s, u"1,5"_s} << QByteArray()
            << u"'tarih1'"_s;
        QTest::newRow("object in the path")
            << MetotNo::StokAraTezmar << QStringList {u"a"_s, u"x"_s} << QByteArray()
            << u"'bilgi'"_s;
        QTest::newRow("array for an object")
            << MetotNo::StokAraTezmar << QStringList {u"a"_s}
            << QByteArray(R"({"_parameters":[[1]]})") << u"'bilgi'"_s;
        // A JSON object without _parameters is still taken as one whole value, and an object is
        // not text, so the text input idsi fails.
        QTest::newRow("object body is one value, not text")
            << MetotNo::BuyukGetir << QStringList {} << QByteArray(R"({"a":1})")
            << u"'idsi' parametresi bir metin olmalı"_s;
        // The fifth value, meant for geri, cannot be bound from a path segment.
        QTest::newRow("callback") << MetotNo::MobilStokaraGeri
                                  << QStringList {u"a"_s, u"<null>"_s, u"1"_s, u"1"_s, u"x"_s}
                                  << QByteArray() << u"'geri'"_s;
    }

    void hatalar()
    {
        QFETCH(MetotNo, metot);
        QFETCH(QStringList, yoldan);
        QFETCH(QByteArray, govde);
        QFETCH(QString, iletideGecen);
        Yoldan y;
        for (const QString &s : yoldan)
            y.push_back(s == u"<null>" ? std::nullopt : std::optional(s));
        try {
            Dagitici::girdileriBagla(::metot(metot), y, govde.toStdString());
            // Reached only when binding did not throw.
            QFAIL("bad input was bound");
        } catch (const MetotHatasi &h) {
            // Only a fragment is matched, so the wording around it may change without breaking the
            // row.
            QVERIFY2(QString::fromStdString(h.what()).contains(iletideGecen), h.what());
        }
    }
};

QTEST_APPLESS_MAIN(BaglamaTesti)
#include "tst_baglama.moc"
