#pragma once

class Dagitici;
class KatalogBellegi;

// Puts the methods this server implements into service on the dispatcher;
// the stock search answers from katalog's copy of the catalogue when given.
void yontemleriKaydet(Dagitici &dagitici, const KatalogBellegi *katalog = nullptr);
