#pragma once

class CariEkstre;
class CariSecimi;
class Hizmetler;
class IstemciOturumu;
class Kabuk;
class Katalog;
class SiparisGecmisi;
class Vitrin;

// The screens of the main window's tabs. The shell makes them once, hands each the session and
// the Kabuk, and connects what one screen asks of another; screens never call each other.
struct Ekranlar
{
    Katalog *katalog = nullptr; // stock list, basket line editor, basket
    SiparisGecmisi *siparisGecmisi = nullptr; // order status, order detail, balances
    CariEkstre *cariEkstre = nullptr; // the account statement and its documents
    Vitrin *vitrin = nullptr; // new and campaign items, price list, start-up content, announcements
    Hizmetler *hizmetler = nullptr; // documents, payment page, web site, mail form
    CariSecimi *cariSecimi = nullptr; // staff choose the account they act for
};

// Makes the screens (as children of the Kabuk) and wires them together. The customer selection
// is the login's step for staff (CariSecimAdimiKur) while it lives.
Ekranlar EkranlariKur(IstemciOturumu &oturum, Kabuk &kabuk);
