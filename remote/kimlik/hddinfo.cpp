/*
 * Fills a THDDInfo with a disk's model, serial number, revision, geometry, type and SCSI address
 * on Linux by building an ATA identify buffer of 256 little-endian words, read back by
 * tanitimTamponunuOku. Three routes fill that buffer: the kernel's identify copy or an ATA
 * pass-through over SG_IO (ntYolu), a SCSI INQUIRY that gives model and revision only (scsiYolu),
 * and sysfs attributes readable without privileges (sifirYetkiYolu). Each route throws
 * DiskOkumaHatasi on failure. GetInfo tries them in that order in automatic mode, then adds the
 * disk type, vendor and SCSI address taken from sysfs. Text fields in the buffer are kept in
 * reading order, so the pass-through route swaps their bytes with tanitimMetinleriniCevir first.
 */
#include "remote/kimlik/hddinfo.h"

#include <algorithm>
#include <cstring>
#include <linux/hdreg.h>
#include <optional>
#include <scsi/sg.h>
#include <set>
#include <span>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include "ortak/onaltilik.h"

using namespace Qt::StringLiterals;

namespace {

// Where the properties lie in the identify data (word numbers).
constexpr int seriKelimesi = 10; // 10-19
constexpr int surumKelimesi = 23; // 23-26
constexpr int modelKelimesi = 27; // 27-46
constexpr int metinSonKelime = 46;
constexpr int seriUzunlugu = 20;
constexpr int surumUzunlugu = 8;
constexpr int modelUzunlugu = 40;

// Below this many sectors the size comes from the geometry.
constexpr quint32 lbaSiniri = 0xFC0000;

constexpr unsigned sorguSuresiMs = 1000;

const char *const aygitAcilamadi = "Can't create device handle!";
const char *const istekBasarisiz = "DeviceIoControl filed!";
const char *const surucuHatasi = "DeviceIoControl returned error!";
const char *const sorgulamaBasarisiz = "SCSI_GET_INQUIRY_DATA failed!";
const char *const yetkisizBasarisiz = "GetDevInfoZeroRights filed!";
const char *const yolYok = "Unsupported method!";

// Reads word no as little-endian from byte offset 2*no, independent of the processor's byte order.
quint16 kelime(const TanitimTamponu &t, int no)
{
    return qFromLittleEndian<quint16>(t.data() + 2 * no);
}

void kelimeYaz(TanitimTamponu &t, int no, quint16 deger)
{
    qToLittleEndian(deger, t.data() + 2 * no);
}

// True for the serial words 10 to 19 and the revision and model words 23 to 46: the words that
// hold text instead of numbers.
bool metinKelimesi(int no)
{
    return (no >= seriKelimesi && no < seriKelimesi + seriUzunlugu / 2) ||
        (no >= surumKelimesi && no <= metinSonKelime);
}

// Bytes as single-byte characters, one to one.
QString metin(const TanitimTamponu &t, int kelimeNo, int uzunluk)
{
    // Each byte becomes one character, then spaces, NULs and control characters are trimmed from
    // both ends, so zero padding from metinYaz vanishes.
    return kenarlariKirp(
        QString::fromLatin1(reinterpret_cast<const char *>(t.data() + 2 * kelimeNo), uzunluk));
}

// Copies at most uzunluk bytes; a shorter value leaves the rest of the field as it was, zero in a
// fresh buffer.
void metinYaz(TanitimTamponu &t, int kelimeNo, int uzunluk, QByteArrayView deger)
{
    std::copy_n(deger.begin(), std::min<qsizetype>(deger.size(), uzunluk),
                t.begin() + 2 * kelimeNo);
}

struct YolSonucu
{
    TanitimTamponu tampon {};
    bool ata = false; // the identify data came from the drive itself
    QString satici; // vendor, when the route learnt it
};

std::unique_ptr<DiskAygiti> diskiAc(const SistemOrtami &ortam, const FizikselDisk *disk)
{
    // A null disk and a device that cannot be opened both end in the same exception.
    std::unique_ptr<DiskAygiti> aygit = disk ? ortam.aygitAc(aygitDugumu(ortam, *disk)) : nullptr;
    if (!aygit)
        throw DiskOkumaHatasi(aygitAcilamadi);
    return aygit;
}

struct ScsiYaniti
{
    bool tamam; // the device completed the command
    qsizetype gelen; // bytes it sent
};

// Sends a SCSI command that reads into veri; nullopt when the request could
// not be made at all.
std::optional<ScsiYaniti> scsiOku(DiskAygiti &aygit, std::span<quint8> komut,
                                  std::span<quint8> veri)
{
    // Sense data goes to a local buffer and is not examined; only the three status fields decide
    // success.
    quint8 aciklama[32] = {};
    sg_io_hdr_t baslik {};
    baslik.interface_id = 'S';
    baslik.dxfer_direction = SG_DXFER_FROM_DEV;
    baslik.cmd_len = quint8(komut.size());
    baslik.cmdp = komut.data();
    baslik.mx_sb_len = sizeof aciklama;
    baslik.sbp = aciklama;
    baslik.dxfer_len = uint(veri.size());
    baslik.dxferp = veri.data();
    baslik.timeout = sorguSuresiMs;
    // nullopt only when the ioctl itself fails; a device error still returns a reply with tamam
    // false.
    if (aygit.istek(SG_IO, &baslik) != 0)
        return std::nullopt;
    const bool tamam = baslik.status == 0 && baslik.host_status == 0 && baslik.driver_status == 0;
    // resid is clamped to 0..size, so gelen stays within the buffer length even if the driver
    // reports a bad residue.
    return ScsiYaniti {
        tamam, qsizetype(veri.size()) - std::clamp<qsizetype>(baslik.resid, 0, veri.size())};
}

// The identify data, from the kernel's copy of it or asked of the drive
// through an ATA pass-through command.
YolSonucu ntYolu(const SistemOrtami &ortam, const FizikselDisk *disk)
{
    const std::unique_ptr<DiskAygiti> aygit = diskiAc(ortam, disk);
    YolSonucu sonuc;
    sonuc.ata = true;

    // On success the numeric words are rewritten in little-endian order for kelime(); the text
    // words are left untouched because they already read in order.
    if (aygit->istek(HDIO_GET_IDENTITY, sonuc.tampon.data()) == 0) {
        // The kernel keeps the words in processor order and hands the texts
        // over already in reading order.
        for (int no = 0; no < 256; ++no) {
            if (!metinKelimesi(no)) {
                quint16 deger;
                std::memcpy(&deger, sonuc.tampon.data() + 2 * no, sizeof deger);
                kelimeYaz(sonuc.tampon, no, deger);
            }
        }
        return sonuc;
    }

    // ATA PASS-THROUGH (16): IDENTIFY DEVICE (0xEC), PIO data-in, one block
    // whose length the sector count gives.
    quint8 komut[16] = {0x85, 4 << 1, 0x0E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xA0, 0xEC, 0};
    const std::optional<ScsiYaniti> yanit = scsiOku(*aygit, komut, sonuc.tampon);
    if (!yanit)
        throw DiskOkumaHatasi(istekBasarisiz);
    // The reply must fill the whole buffer; a short reply is rejected like a device error.
    if (!yanit->tamam || yanit->gelen != qsizetype(sonuc.tampon.size()))
        throw DiskOkumaHatasi(surucuHatasi);
    // ATA keeps two characters per word with the first one in the high byte; swapping the bytes of
    // the text words puts them in reading order.
    tanitimMetinleriniCevir(sonuc.tampon);
    return sonuc;
}

// The SCSI inquiry data: vendor and product as the model, and the revision.
// It carries no serial number.
YolSonucu scsiYolu(const SistemOrtami &ortam, const FizikselDisk *disk)
{
    const std::unique_ptr<DiskAygiti> aygit = diskiAc(ortam, disk);

    quint8 komut[6] = {0x12, 0, 0, 0, 96, 0};
    std::array<quint8, 96> veri {};
    const std::optional<ScsiYaniti> yanit = scsiOku(*aygit, komut, veri);
    if (!yanit || !yanit->tamam)
        throw DiskOkumaHatasi(istekBasarisiz);

    // The standard data is 36 bytes; a peripheral qualifier other than 0
    // means no device answers at this address.
    if (yanit->gelen < 36 || (veri[0] >> 5) != 0)
        throw DiskOkumaHatasi(sorgulamaBasarisiz);

    // ata stays false here because the data does not come from an ATA identify.
    YolSonucu sonuc;
    const auto *baytlar = reinterpret_cast<const char *>(veri.data());
    // Bytes 8 to 31 (vendor and product) become the model and bytes 32 to 35 the revision; the
    // rest of each field stays zero and is trimmed away on reading.
    metinYaz(sonuc.tampon, modelKelimesi, modelUzunlugu, QByteArrayView(baytlar + 8, 24));
    metinYaz(sonuc.tampon, surumKelimesi, surumUzunlugu, QByteArrayView(baytlar + 32, 4));
    sonuc.satici = kenarlariKirp(QString::fromLatin1(baytlar + 8, 8));
    return sonuc;
}

// The first attribute of the disk's device that exists.
QByteArray aygitOzniteligi(const FizikselDisk &disk, std::initializer_list<const char *> adlar)
{
    // Names are tried in the given order, and the first attribute that metinOzniteligi returns
    // wins, even if its text is empty.
    for (const char *ad : adlar) {
        if (std::optional<QByteArray> deger =
                metinOzniteligi(disk.klasor + u"/device/"_s + QLatin1StringView(ad)))
            return *deger;
    }
    return {};
}

// What the kernel shows of the disk to anyone: model, revision and serial
// number from its attributes, the geometry from its size.
YolSonucu sifirYetkiYolu(const SistemOrtami &ortam, const FizikselDisk *disk, TDrive surucu)
{
    if (!disk)
        throw DiskOkumaHatasi(aygitAcilamadi);
    if (!QFileInfo(disk->klasor).isDir())
        throw DiskOkumaHatasi(yetkisizBasarisiz);

    YolSonucu sonuc;
    QByteArray model = aygitOzniteligi(*disk, {"model", "name"});
    // Bytes below 32, such as the newline that ends a sysfs attribute, are dropped before the
    // model is stored.
    model.removeIf([](char c) { return uchar(c) < 32; });
    metinYaz(sonuc.tampon, modelKelimesi, modelUzunlugu, model);
    metinYaz(sonuc.tampon, surumKelimesi, surumUzunlugu,
             aygitOzniteligi(*disk, {"rev", "firmware_rev", "fwrev"}));

    QByteArray seri;
    // The serial comes first from VPD page 0x80, and only when that gives nothing from
    // seriOzniteligi; it is then cut at the first NUL and at 128 bytes before seriMetniniCoz packs
    // it into 20 bytes.
    if (std::optional<QByteArray> sayfa = oznitelikOku(disk->klasor + u"/device/vpd_pg80"_s))
        seri = vpdSeriMetni(*sayfa);
    if (seri.isEmpty())
        seri = seriOzniteligi(ortam, *disk).value_or(QByteArray());
    if (const qsizetype nul = seri.indexOf('\0'); nul >= 0)
        seri.truncate(nul);
    seri.truncate(128);
    const std::array<quint8, 20> seriBaytlari = seriMetniniCoz(seri);
    std::copy(seriBaytlari.begin(), seriBaytlari.end(), sonuc.tampon.begin() + 2 * seriKelimesi);

    // Geometry is filled only for drive numbers up to dSecondarySlave. If the size cannot be read
    // there, the route fails only when the model is empty as well; otherwise it returns with zero
    // geometry.
    if (surucu <= dSecondarySlave) {
        // The kernel counts the size in 512-byte units whatever the sector
        // size; the geometry is the usual one of 255 heads and 63 sectors.
        bool ok = false;
        const quint64 birim =
            metinOzniteligi(disk->klasor + u"/size"_s).value_or(QByteArray()).toULongLong(&ok);
        if (ok) {
            quint64 bps = metinOzniteligi(disk->klasor + u"/queue/logical_block_size"_s)
                              .value_or(QByteArray())
                              .toULongLong();
            if (bps == 0 || bps > 0xFFFF)
                bps = 512;
            // Example: size 2097152 units with a 4096-byte logical block gives 262144 sectors,
            // 262144 / 16065 = 16 cylinders, and LBA 262144; word 4 is never written, so BPT stays
            // zero.
            const quint64 sektorler = birim * 512 / bps;
            const quint64 silindirler = sektorler / (255 * 63);
            kelimeYaz(sonuc.tampon, 1, quint16(std::min<quint64>(silindirler, 0xFFFF)));
            kelimeYaz(sonuc.tampon, 3, 255);
            kelimeYaz(sonuc.tampon, 5, quint16(bps));
            kelimeYaz(sonuc.tampon, 6, 63);
            const auto lba = quint32(std::min<quint64>(sektorler, 0xFFFFFFFF));
            kelimeYaz(sonuc.tampon, 60, quint16(lba & 0xFFFF));
            kelimeYaz(sonuc.tampon, 61, quint16(lba >> 16));
        } else if (model.isEmpty()) {
            throw DiskOkumaHatasi(yetkisizBasarisiz);
        }
    }
    return sonuc;
}

TDriveType diskTuru(const FizikselDisk &disk)
{
    // The SCSI peripheral device type, where the disk has one. Removable
    // media never reach the reader: they are not physical disks here.
    const QByteArray tur = aygitOzniteligi(disk, {"type"});
    // Any value other than these four, including a missing attribute, counts as a fixed disk.
    if (tur == "5")
        return dtCDROM;
    if (tur == "1")
        return dtTape;
    if (tur == "7")
        return dtOptical;
    if (tur == "12")
        return dtArray;
    return dtFixed;
}

struct ScsiAdresi
{
    QString metin; // host:channel:target:lun
    int port = -1;
    int kanal = -1;
    int hedef = -1;
    int kanalSayisi = 0; // of the host
    int aygitSayisi = 0; // of the host
};

// The canonical target of the device link ends in host:channel:target:lun; any other form returns
// the defaults, with -1 numbers and zero counts.
ScsiAdresi scsiAdresi(const SistemOrtami &ortam, const FizikselDisk &disk)
{
    static const QRegularExpression bicim(u"^(\\d+):(\\d+):(\\d+):(\\d+)$"_s);
    const QString ad =
        QFileInfo(QFileInfo(disk.klasor + u"/device"_s).canonicalFilePath()).fileName();
    const QRegularExpressionMatch adres = bicim.match(ad);
    if (!adres.hasMatch())
        return {};

    ScsiAdresi a {ad, adres.captured(1).toInt(), adres.captured(2).toInt(),
                  adres.captured(3).toInt()};
    std::set<QString> kanallar;
    const QDir aygitlar(ortam.yol(u"/sys/bus/scsi/devices"_s));
    // Counts every SCSI device on the same host, this disk included, and the distinct channels
    // among them: with 2:0:0:0, 2:0:1:0 and 2:1:0:0 present, a disk at 2:0:1:0 gets 3 devices and
    // 2 channels.
    for (const QString &oburu : aygitlar.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = bicim.match(oburu);
        if (m.hasMatch() && m.captured(1) == adres.captured(1)) {
            kanallar.insert(m.captured(2));
            ++a.aygitSayisi;
        }
    }
    a.kanalSayisi = int(kanallar.size());
    return a;
}

} // namespace

QString kenarlariKirp(QStringView metin)
{
    qsizetype bas = 0;
    qsizetype son = metin.size();
    // Every code unit up to U+0020 counts as edge space, so NULs and control characters are
    // trimmed as well.
    while (bas < son && metin[bas].unicode() <= u' ')
        ++bas;
    while (son > bas && metin[son - 1].unicode() <= u' ')
        --son;
    return metin.sliced(bas, son - bas).toString();
}

TanitimBilgisi tanitimTamponunuOku(const TanitimTamponu &t)
{
    TanitimBilgisi b;
    b.Serial = metin(t, seriKelimesi, seriUzunlugu);
    b.Revision = metin(t, surumKelimesi, surumUzunlugu);
    b.Model = metin(t, modelKelimesi, modelUzunlugu);
    b.CylsTotal = kelime(t, 1);
    b.HeadTotal = kelime(t, 3);
    b.BPT = kelime(t, 4);
    b.BPS = kelime(t, 5);
    b.SPT = kelime(t, 6);
    // Word 21 counts the buffer in 512-byte units.
    b.BufSize = quint32(kelime(t, 21)) * 512;
    b.ECC = kelime(t, 22);
    b.LBASectors = quint32(kelime(t, 60)) | quint32(kelime(t, 61)) << 16;
    // Below lbaSiniri sectors the size comes from cylinders times heads times sectors per track
    // times 512, not from the LBA count: LBA 262144 with 16, 255 and 63 gives 257040 * 512 =
    // 131604480 bytes.
    b.Size = b.LBASectors < lbaSiniri ? quint64(b.CylsTotal) * b.HeadTotal * b.SPT * 512
                                      : quint64(b.LBASectors) * 512;
    return b;
}

void tanitimMetinleriniCevir(TanitimTamponu &tampon)
{
    // Swaps the two bytes of each text word in place; applying it twice restores the buffer.
    for (int no = 0; no <= metinSonKelime; ++no) {
        if (metinKelimesi(no))
            std::swap(tampon[2 * no], tampon[2 * no + 1]);
    }
}

std::array<quint8, 20> seriMetniniCoz(QByteArrayView metin)
{
    std::array<quint8, 20> seri {};
    // all_of is true for empty text, which therefore takes the hex path and yields 20 zero bytes.
    const bool onaltilikMetin =
        std::all_of(metin.begin(), metin.end(), [](char c) { return onaltilikDeger(c) >= 0; });
    // Text with any character for which onaltilikDeger is negative is copied raw, up to 20 bytes,
    // without swapping.
    if (!onaltilikMetin) {
        std::copy_n(metin.begin(), std::min<qsizetype>(metin.size(), seri.size()), seri.begin());
        return seri;
    }
    // Two hex digits make one byte, and a lone last digit becomes the low nibble alone; digits
    // past the 40th are ignored.
    for (qsizetype i = 0; i < metin.size() && i / 2 < qsizetype(seri.size()); i += 2) {
        const int yuksek = onaltilikDeger(metin[i]);
        seri[i / 2] = i + 1 < metin.size() ? quint8(yuksek << 4 | onaltilikDeger(metin[i + 1]))
                                           : quint8(yuksek);
    }
    // Swaps each byte pair so the bytes sit as in an ATA text word: "3132" gives 0x31 0x32, stored
    // as 0x32 0x31.
    for (size_t i = 0; i < seri.size(); i += 2)
        std::swap(seri[i], seri[i + 1]);
    return seri;
}

QByteArray vpdSeriMetni(QByteArrayView sayfa)
{
    // Peripheral byte, page code, page length (big-endian), then the text.
    if (sayfa.size() < 4 || quint8(sayfa[1]) != 0x80)
        return {};
    // The declared length is clamped to the bytes actually present, so a short page yields what it
    // has.
    const qsizetype uzunluk = quint8(sayfa[2]) << 8 | quint8(sayfa[3]);
    QByteArrayView seri = sayfa.sliced(4, std::min(uzunluk, sayfa.size() - 4));
    if (const qsizetype nul = seri.indexOf('\0'); nul >= 0)
        seri = seri.first(nul);
    return seri.first(std::min<qsizetype>(seri.size(), 128)).toByteArray();
}

THDDInfo::THDDInfo(QObject *AOwner)
    : THDDInfo(SistemOrtami {}, AOwner)
{
}

THDDInfo::THDDInfo(SistemOrtami ortami, QObject *AOwner)
    : QObject(AOwner)
    , ortam(std::move(ortami))
{
}

THDDInfo::~THDDInfo() = default;

// Changing the drive reloads the information at once; GetInfo picks the disk by FDrive as an index
// into fizikselDiskler.
void THDDInfo::setDrive(TDrive deger)
{
    FDrive = deger;
    FDeviceName = u"PhysicalDrive%1"_s.arg(int(deger));
    GetInfo();
}

void THDDInfo::setDeviceName(const QString &deger)
{
    FDeviceName = deger;
    GetInfo();
}

void THDDInfo::GetInfo()
{
    const QList<FizikselDisk> diskler = fizikselDiskler(ortam);
    // An index past the list leaves disk null, and every route then throws.
    const FizikselDisk *disk = FDrive < diskler.size() ? &diskler[FDrive] : nullptr;

    YolSonucu sonuc;
    switch (FMethod) {
    // Each failure falls through to the next route, and the zero-rights route's exception leaves
    // GetInfo. In the fixed modes a route's exception propagates directly, and the modes in the
    // last group always throw.
    case gimAuto:
        try {
            sonuc = ntYolu(ortam, disk);
        } catch (const DiskOkumaHatasi &) {
            try {
                sonuc = scsiYolu(ortam, disk);
            } catch (const DiskOkumaHatasi &) {
                sonuc = sifirYetkiYolu(ortam, disk, FDrive);
            }
        }
        break;
    case gimNT:
        sonuc = ntYolu(ortam, disk);
        break;
    case gimScsi:
        sonuc = scsiYolu(ortam, disk);
        break;
    case gimZeroRights:
        sonuc = sifirYetkiYolu(ortam, disk, FDrive);
        break;
    case gim9x:
    case gimByName:
    case gimASPI:
    case gimWMI:
        throw DiskOkumaHatasi(yolYok);
    }

    // A route that answered found the disk, so disk is set from here on.
    FBilgi = tanitimTamponunuOku(sonuc.tampon);
    FisIDE = sonuc.ata;
    FHDDType = diskTuru(*disk);
    // The vendor from the inquiry data wins; otherwise it comes from the device's vendor
    // attribute, trimmed.
    FVendor = sonuc.satici.isEmpty()
        ? kenarlariKirp(QString::fromLatin1(aygitOzniteligi(*disk, {"vendor"})))
        : sonuc.satici;
    const ScsiAdresi scsi = scsiAdresi(ortam, *disk);
    FScsiInfo = scsi.metin;
    FScsiPort = scsi.port;
    FScsiBus = scsi.kanal;
    FScsiDevice = scsi.hedef;
    FScsiBusCount = scsi.kanalSayisi;
    FScsiDevCount = scsi.aygitSayisi;
}
