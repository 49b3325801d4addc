#pragma once

class Dagitici;
class KatalogBellegi;

// Puts the catalogue, basket and order methods into service: StokAraTezmar,
// ResimVer5, SepetVer, SepetEkle, SepetGuncelle, SepetSatirSil,
// SepetHepsiniSil, SepetSecimGuncelle, TeslimVer, KargoVer, KargolarVer,
// SiparisKaydet. The stock search answers from katalog's copy when there is one.
void siparisYontemleriniKaydet(Dagitici &dagitici, const KatalogBellegi *katalog = nullptr);
