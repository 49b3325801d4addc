#include "app/ekranlar.h"

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "catalog/katalog.h"

// The only file of the shell that knows the screen folders.
Ekranlar EkranlariKur(IstemciOturumu &oturum, Kabuk &kabuk)
{
    Ekranlar e;
    e.katalog = new Katalog(oturum, kabuk);
    return e;
}
