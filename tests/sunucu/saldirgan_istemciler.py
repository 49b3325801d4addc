#!/usr/bin/python3
"""Hostile clients against the real dotezmar-sunucu, on loopback only.

Usage: saldirgan_istemciler.py PATH/TO/dotezmar-sunucu

Each case is bounded in connections and time. Hostile clients connect from
other loopback addresses (127.0.0.2 ...) than the well-behaved one
(127.0.0.1), so that the per-address limit can be seen at work. Only the
standard library is used.
"""
import http.client
import json
import os
import re
import select
import shutil
import signal
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import zlib

PROGRAM = ''
YOL = '/datasnap/rest/TServerMethods1/'


class Sunucu:
    """The server program on a free loopback port over a fresh SQLite file."""

    def __init__(self, klasor, ad, secenekler):
        self.vt = os.path.join(klasor, ad + '.sqlite')
        self.gunluk_yolu = os.path.join(klasor, ad + '.log')
        ortam = dict(os.environ)
        # ASan keeps freed memory in a quarantine of 256 MB; a small one keeps
        # the memory peak about what the server holds.
        asan = ortam.get('ASAN_OPTIONS', '')
        ortam['ASAN_OPTIONS'] = (asan + ':' if asan else '') + 'quarantine_size_mb=8'
        self.gunluk = open(self.gunluk_yolu, 'wb')
        self.surec = subprocess.Popen(
            [PROGRAM, '--dinle', '127.0.0.1:0', '--veritabani', self.vt] + secenekler,
            stdout=subprocess.DEVNULL, stderr=self.gunluk, env=ortam)
        son = time.monotonic() + 60
        self.port = 0
        while not self.port:
            m = re.search(rb'https?://127\.0\.0\.1:(\d+)/', self.gunluk_metni())
            if m:
                self.port = int(m.group(1))
            elif self.surec.poll() is not None or time.monotonic() > son:
                raise RuntimeError('the server did not start: %r' % self.gunluk_metni())
            else:
                time.sleep(0.05)

    def gunluk_metni(self):
        with open(self.gunluk_yolu, 'rb') as f:
            return f.read()

    def bellek_tepesi(self):
        """VmHWM, the peak resident memory, in bytes."""
        with open('/proc/%d/status' % self.surec.pid) as f:
            for satir in f:
                if satir.startswith('VmHWM:'):
                    return int(satir.split()[1]) * 1024
        raise RuntimeError('no VmHWM')

    def durdur(self):
        if os.environ.get('GUNLUK_GOSTER'):
            sys.stderr.write(self.gunluk_metni().decode('utf-8', 'replace'))
        if self.surec.poll() is None:
            self.surec.send_signal(signal.SIGTERM)
            try:
                self.surec.wait(60)
            except subprocess.TimeoutExpired:
                self.surec.kill()
                self.surec.wait()
        self.gunluk.close()


def baglan(sunucu, kaynak='127.0.0.1', alim=None):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if alim:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, alim)
    s.bind((kaynak, 0))
    s.settimeout(20)
    s.connect(('127.0.0.1', sunucu.port))
    return s


def istek(fiil, yol, govde=b'', basliklar=None, surum='HTTP/1.1'):
    b = {'Host': '127.0.0.1'}
    b.update(basliklar or {})
    if govde and 'Content-Length' not in b and 'Transfer-Encoding' not in b:
        b['Content-Length'] = str(len(govde))
    satirlar = ['%s %s %s' % (fiil, yol, surum)] + \
        ['%s: %s' % (k, v) for k, v in b.items() if v is not None]
    return ('\r\n'.join(satirlar) + '\r\n\r\n').encode('latin-1') + govde


def parametreler(*degerler):
    return json.dumps({'_parameters': list(degerler)}).encode()


class Okuyucu:
    """Reads the replies of one connection, pipelined ones one after another."""

    def __init__(self, s):
        self.s = s
        self.tampon = b''

    def _doldur(self):
        parca = self.s.recv(65536)
        if not parca:
            raise EOFError('closed')
        self.tampon += parca

    def yanit(self):
        while b'\r\n\r\n' not in self.tampon:
            self._doldur()
        bas, self.tampon = self.tampon.split(b'\r\n\r\n', 1)
        satirlar = bas.decode('latin-1').split('\r\n')
        durum = int(satirlar[0].split()[1])
        basliklar = {}
        for satir in satirlar[1:]:
            ad, _, deger = satir.partition(':')
            basliklar[ad.strip().lower()] = deger.strip()
        uzunluk = int(basliklar.get('content-length', '0'))
        while len(self.tampon) < uzunluk:
            self._doldur()
        govde, self.tampon = self.tampon[:uzunluk], self.tampon[uzunluk:]
        return durum, basliklar, govde

    def kapandi(self, sure=10):
        """True when the server closes the connection within sure seconds
        and sends nothing more before."""
        self.s.settimeout(sure)
        try:
            return not self.tampon and not self.s.recv(65536)
        except ConnectionResetError:
            return True
        except socket.timeout:
            return False


def cagir(sunucu, metot, *degerler, kaynak='127.0.0.1', sure=20):
    """A well-behaved call: (status, the decoded JSON reply)."""
    c = http.client.HTTPConnection('127.0.0.1', sunucu.port, timeout=sure,
                                   source_address=(kaynak, 0))
    try:
        c.request('POST', YOL + '%22' + metot + '%22/', parametreler(*degerler),
                  {'Content-Type': 'text/plain;charset=UTF-8'})
        y = c.getresponse()
        return y.status, json.loads(y.read())
    finally:
        c.close()


def hata_metni(govde):
    return json.loads(govde)['error']


class AnaSunucu(unittest.TestCase):
    """Small limits and short deadlines, so that every case ends quickly."""

    @classmethod
    def setUpClass(cls):
        cls.klasor = tempfile.TemporaryDirectory()
        cls.sunucu = Sunucu(cls.klasor.name, 'ana', [
            '--govde-siniri', '65536', '--baslik-siniri', '4096', '--okuma-suresi', '2',
            '--yazma-suresi', '2', '--canli-tutma-suresi', '5', '--baglanti-siniri', '4',
            '--bekleyen-siniri', '16', '--adres-siniri', '6'])
        for _ in range(20):
            cagir(cls.sunucu, 'EchoString', 'isinma')
        cls.bellek_basta = cls.sunucu.bellek_tepesi()

    @classmethod
    def tearDownClass(cls):
        cls.sunucu.durdur()
        cls.klasor.cleanup()

    def assertHizmetVerir(self):
        durum, yanit = cagir(self.sunucu, 'EchoString', 'hâlâ burada')
        self.assertEqual((durum, yanit), (200, {'result': ['hâlâ burada']}))

    # 1. A gzip body is refused, not unpacked (60 MB of zeros in 60 KB).
    def test_1_sikistirilmis_govde(self):
        z = zlib.compressobj(9, zlib.DEFLATED, 31)
        bomba = b''.join(z.compress(bytes(1 << 20)) for _ in range(60)) + z.flush()
        self.assertLess(len(bomba), 65536)
        s = baglan(self.sunucu)
        s.sendall(istek('POST', YOL + '%22EchoString%22/', bomba,
                        {'Content-Encoding': 'gzip', 'Content-Type': 'application/json'}))
        o = Okuyucu(s)
        durum, _, govde = o.yanit()
        self.assertEqual(durum, 415)
        self.assertIn('Sıkıştırılmış', hata_metni(govde))
        self.assertTrue(o.kapandi())
        s.close()
        self.assertHizmetVerir()

    # 2. The body limit holds whatever the framing: declared or chunked.
    def test_2_govde_siniri(self):
        s = baglan(self.sunucu)
        s.sendall(istek('POST', YOL + '%22EchoString%22/', b'',
                        {'Content-Length': str(100 << 20)}))
        o = Okuyucu(s)
        self.assertEqual(o.yanit()[0], 413)
        self.assertTrue(o.kapandi())
        s.close()

        # Up to 256 MiB in chunks, until the server answers.
        s = baglan(self.sunucu)
        s.sendall(istek('POST', YOL + '%22EchoString%22/', b'',
                        {'Transfer-Encoding': 'chunked'}))
        parca = b'4000\r\n' + b'x' * 0x4000 + b'\r\n'
        gonderilen = 0
        try:
            while gonderilen < 256 << 20 and not select.select([s], [], [], 0)[0]:
                s.sendall(parca)
                gonderilen += len(parca)
        except (BrokenPipeError, ConnectionResetError):
            pass
        o = Okuyucu(s)
        durum, _, govde = o.yanit()
        self.assertEqual(durum, 413)
        self.assertIn('çok büyük', hata_metni(govde))
        self.assertLess(gonderilen, 8 << 20)
        self.assertTrue(o.kapandi())
        s.close()
        self.assertHizmetVerir()

    # 3. Trickling clients: headers a byte at a time, a body a byte at a
    # time, replies read a few bytes at a time. Each ends by its deadline,
    # holds its place no longer, and the others are served meanwhile.
    def test_3_yavas_istemciler(self):
        bitti = threading.Event()
        sonuclar = {}

        def damla(ad, kaynak, bas, damla_bayti):
            s = baglan(self.sunucu, kaynak)
            s.sendall(bas)
            s.setblocking(False)
            gelen = b''
            son = time.monotonic() + 20
            try:
                while time.monotonic() < son and not bitti.is_set():
                    if select.select([s], [], [], 0.3)[0]:
                        parca = s.recv(65536)
                        if not parca:
                            break
                        gelen += parca
                    else:
                        s.send(damla_bayti)
            except (BrokenPipeError, ConnectionResetError):
                pass
            sonuclar[ad] = gelen
            s.close()

        def yavas_okur(ad, kaynak):
            # Ten pipelined calls of 60 KB replies, read 10 bytes at a time.
            s = baglan(self.sunucu, kaynak, alim=4096)
            deger = 'y' * 60000
            try:
                s.sendall(b''.join(istek('POST', YOL + '%22EchoString%22/', parametreler(deger))
                                   for _ in range(10)))
            except (socket.timeout, OSError):
                pass
            okunan = 0
            son = time.monotonic() + 20
            try:
                while time.monotonic() < son and not bitti.is_set():
                    parca = s.recv(10)
                    if not parca:
                        break
                    okunan += len(parca)
                    time.sleep(0.3)
            except OSError:
                pass
            sonuclar[ad] = okunan
            s.close()

        isler = []
        for i in range(6):
            isler.append(threading.Thread(target=damla, args=(
                'baslik%d' % i, '127.0.0.2', b'G', b'E')))
            isler.append(threading.Thread(target=damla, args=(
                'govde%d' % i, '127.0.0.3',
                istek('POST', YOL + '%22EchoString%22/', b'', {'Content-Length': '1000'}), b'x')))
            isler.append(threading.Thread(target=yavas_okur, args=('okur%d' % i, '127.0.0.4')))
        for t in isler:
            t.start()
        time.sleep(1)
        try:
            # A seventh connection of an address that has six is refused at
            # once, unread.
            s = baglan(self.sunucu, '127.0.0.4')
            durum, _, govde = Okuyucu(s).yanit()
            self.assertEqual(durum, 503)
            self.assertIn('yoğun', hata_metni(govde))
            s.close()
            # Everyone else is served meanwhile.
            for i in range(10):
                self.assertEqual(cagir(self.sunucu, 'EchoString', str(i), sure=10),
                                 (200, {'result': [str(i)]}))
            # The slow readers' places come free by their reply deadline:
            # their address is served again long before they could read
            # what they asked for.
            son = time.monotonic() + 15
            while True:
                try:
                    durum = cagir(self.sunucu, 'EchoString', 'x', kaynak='127.0.0.4')[0]
                except (ConnectionError, http.client.HTTPException):
                    durum = 0
                if durum == 200 or time.monotonic() > son:
                    break
                time.sleep(0.3)
            self.assertEqual(durum, 200)
        finally:
            time.sleep(3)  # past every read deadline
            bitti.set()
            for t in isler:
                t.join()
        for i in range(6):
            # Headers and body that never come whole get 408 and the end.
            for ad in ('baslik%d' % i, 'govde%d' % i):
                self.assertTrue(sonuclar[ad].startswith(b'HTTP/1.1 408 '), (ad, sonuclar[ad][:80]))
        self.assertHizmetVerir()

    # 5. Framing as RFC 9112 has it.
    def test_5_cerceve(self):
        s = baglan(self.sunucu)
        s.sendall(b''.join(istek('GET', YOL + 'EchoString/%d/' % i) for i in (1, 2, 3)))
        o = Okuyucu(s)
        for i in (1, 2, 3):
            durum, _, govde = o.yanit()
            self.assertEqual((durum, json.loads(govde)), (200, {'result': [str(i)]}))
        s.close()

        bozuklar = {
            'two lengths': istek('POST', YOL + '%22EchoString%22/', b'"abc"',
                                 {'Content-Length': '5\r\nContent-Length: 3'}),
            'length abc': istek('POST', YOL + '%22EchoString%22/', b'"abc"',
                                {'Content-Length': 'abc'}),
            'chunked and length': istek(
                'POST', YOL + '%22EchoString%22/', b'5\r\n"abc"\r\n0\r\n\r\n',
                {'Content-Length': '5', 'Transfer-Encoding': 'chunked'}),
            'gzip transfer coding': istek('POST', YOL + '%22EchoString%22/', b'"abc"',
                                          {'Transfer-Encoding': 'gzip'}),
            'no host': istek('GET', YOL + 'EchoString/a/', basliklar={'Host': None}),
            'two hosts': istek('GET', YOL + 'EchoString/a/', basliklar={'Host': 'a\r\nHost: b'}),
        }
        for ad, veri in bozuklar.items():
            s = baglan(self.sunucu)
            # What follows must never be taken as a request of its own.
            s.sendall(veri + istek('GET', YOL + 'EchoString/kacak/'))
            o = Okuyucu(s)
            durum, basliklar, govde = o.yanit()
            self.assertEqual(durum, 400, ad)
            self.assertIn('Geçersiz istek', hata_metni(govde), ad)
            self.assertEqual(basliklar.get('connection'), 'close', ad)
            self.assertTrue(o.kapandi(), ad)
            s.close()
        # HTTP/1.0 needs no Host.
        s = baglan(self.sunucu)
        s.sendall(istek('GET', YOL + 'EchoString/eski/', basliklar={'Host': None},
                        surum='HTTP/1.0'))
        self.assertEqual(Okuyucu(s).yanit()[0], 200)
        s.close()

    # 6. What a client sends cannot forge log lines; every line names the
    # address and times its own request.
    def test_6_gunluk(self):
        sahte = urllib.parse.quote(
            'x\n2030-01-01 00:00:00 10.9.9.9 GET SAHTE 200 0.1 ms\n\x1b[31mKIRMIZI\x1b[0m\r',
            safe='')
        s = baglan(self.sunucu)
        s.sendall(istek('GET', YOL + sahte + '/'))
        self.assertEqual(Okuyucu(s).yanit()[0], 500)
        s.close()
        time.sleep(1.5)  # a stale start would show as a long duration
        s = baglan(self.sunucu, '127.0.0.5')
        s.sendall(istek('GET', '/SAHTE400', basliklar={'Content-Length': 'abc'}))
        self.assertEqual(Okuyucu(s).yanit()[0], 400)
        s.close()
        time.sleep(0.5)

        gunluk = self.sunucu.gunluk_metni()
        self.assertFalse(re.search(rb'[\x00-\x09\x0b-\x1f\x7f]', gunluk), 'a control character')
        istek_satiri = re.compile(
            r'^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (\d+\.\d+\.\d+\.\d+) \S+ \S+ (\d{3}) (\d+\.\d) ms$')
        satirlar = gunluk.decode('utf-8').split('\n')
        sahteler = [satir for satir in satirlar if 'SAHTE' in satir]
        self.assertEqual(len(sahteler), 2, sahteler)
        for satir in sahteler:
            self.assertRegex(satir, istek_satiri)
        hatali = istek_satiri.match(sahteler[1])
        self.assertEqual((hatali.group(1), hatali.group(2)), ('127.0.0.5', '400'))
        self.assertLess(float(hatali.group(3)), 1000)
        for satir in satirlar:
            m = istek_satiri.match(satir)
            if m:
                self.assertTrue(m.group(1).startswith('127.0.0.'), satir)

    # After the hostile clients above the server holds no more memory than it did.
    # (Checked before the mail form: a password hash holds 64 MiB while it runs.)
    def test_7_bellek(self):
        self.assertLess(self.sunucu.bellek_tepesi() - self.bellek_basta, 48 << 20)
        self.assertHizmetVerir()

    # 8. The outbox: the form's fields, so many per computer and address.
    def test_8_posta_kutusu(self):
        form = ['', 'B2B Yeni Kullanıcı İstek', 'ÇAĞ OTO', 'Sanayi 4', '', 'Şişli', 'İstanbul',
                '0212 1', '', '', '', 'Gülşen', 'ALI', 'S1', 'a@b.example', '']
        bos = ['', 'B2B Yeni Kullanıcı İstek'] + [''] * 14
        durum, yanit = cagir(self.sunucu, 'MailGonserCari', *bos, kaynak='127.0.0.6')
        self.assertEqual((durum, yanit), (500, {'error': "MailGonserCari: 'idsi' boş olamaz"}))
        for i in range(6):
            durum, yanit = cagir(self.sunucu, 'MailGonserCari', 'PC-1', *form[1:],
                                 kaynak='127.0.0.6')
            self.assertEqual(durum, 200 if i < 5 else 500, yanit)
        self.assertIn('Bu bilgisayardan', yanit['error'])
        for i in range(16):
            durum, yanit = cagir(self.sunucu, 'MailGonserCari', 'PC-A%d' % i, *form[1:],
                                 kaynak='127.0.0.6')
            self.assertEqual(durum, 200 if i < 15 else 500, yanit)
        self.assertIn('Bu adresten', yanit['error'])
        with sqlite3.connect(self.sunucu.vt) as vt:
            self.assertEqual(vt.execute('SELECT COUNT(*) FROM giden_postalar').fetchone(), (20,))

    # 9. Header values sent back are bounded plain tokens.
    def test_9_oturum_basligi(self):
        def pragma(sorgu='', basliklar=None):
            s = baglan(self.sunucu)
            s.sendall(istek('GET', YOL + 'EchoString/a/' + sorgu, basliklar=basliklar))
            durum, b, _ = Okuyucu(s).yanit()
            s.close()
            self.assertEqual(durum, 200)
            self.assertNotIn('x-sahte', b)
            m = re.fullmatch(r'dssession=([A-Za-z0-9._-]{1,128}),dssessionexpires=1200000',
                             b['pragma'])
            self.assertTrue(m, b['pragma'])
            return m.group(1)

        self.assertEqual(pragma('?sid=abc.DEF-1_2'), 'abc.DEF-1_2')
        self.assertEqual(pragma(basliklar={'Pragma': 'dssession=42.7,dssessionexpires=9'}),
                         '42.7')
        self.assertNotIn('y' * 200, pragma('?sid=' + 'y' * 3000))
        self.assertNotIn('Sahte', pragma('?sid=a%0d%0aX-Sahte:%201'))
        self.assertNotIn('<', pragma(basliklar={'Pragma': 'dssession=<b>,x'}))


class DoluSunucu(unittest.TestCase):
    """Two threads and two more places, two per address; reads and idle
    keep-alive connections may take 30 s."""

    @classmethod
    def setUpClass(cls):
        cls.klasor = tempfile.TemporaryDirectory()
        cls.sunucu = Sunucu(cls.klasor.name, 'dolu', [
            '--okuma-suresi', '30', '--yazma-suresi', '3', '--canli-tutma-suresi', '30',
            '--baglanti-siniri', '2', '--bekleyen-siniri', '2', '--adres-siniri', '2'])

    @classmethod
    def tearDownClass(cls):
        cls.sunucu.durdur()
        cls.klasor.cleanup()

    def tumu_bos(self):
        """Waits until the server's places are free again."""
        son = time.monotonic() + 20
        while time.monotonic() < son:
            try:
                if cagir(self.sunucu, 'EchoString', 'bos')[0] == 200:
                    return
            except (ConnectionError, http.client.HTTPException):
                pass
            time.sleep(0.2)
        self.fail('the server stayed full')

    def assertHemen503(self, kaynak):
        # Nothing is sent: the refusal does not wait for the request.
        s = baglan(self.sunucu, kaynak)
        s.settimeout(5)
        o = Okuyucu(s)
        durum, basliklar, govde = o.yanit()
        self.assertEqual(durum, 503)
        self.assertEqual(basliklar.get('connection'), 'close')
        self.assertIn('yoğun', hata_metni(govde))
        self.assertTrue(o.kapandi())
        s.close()

    # 3, 4. Beyond the address's share, and beyond all places, a newcomer
    # gets 503 at once while trickling clients hold theirs.
    def test_1_dolu_iken_hemen_503(self):
        damlalar = []
        for kaynak in ('127.0.0.2', '127.0.0.2'):
            damlalar.append(baglan(self.sunucu, kaynak))
            damlalar[-1].sendall(b'GET /')
        time.sleep(0.3)
        self.assertHemen503('127.0.0.2')
        # Another address is served meanwhile.
        s = baglan(self.sunucu)
        s.sendall(istek('GET', YOL + 'EchoString/a/', basliklar={'Connection': 'close'}))
        o = Okuyucu(s)
        self.assertEqual(o.yanit()[0], 200)
        self.assertTrue(o.kapandi())
        s.close()
        time.sleep(0.3)  # its place comes free as it closes
        for kaynak in ('127.0.0.3', '127.0.0.4'):
            damlalar.append(baglan(self.sunucu, kaynak))
            damlalar[-1].sendall(b'GET /')
        time.sleep(0.3)
        self.assertHemen503('127.0.0.5')
        for s in damlalar:
            s.close()
        self.tumu_bos()

    # 4. Keep-alive clients fill the places: a newcomer gets 503 at once
    # instead of waiting unanswered, and is served once a place is free.
    def test_2_canli_tutulanlar(self):
        canlilar = []
        for i in range(4):
            s = baglan(self.sunucu, '127.0.0.%d' % (10 + i))
            s.sendall(istek('GET', YOL + 'EchoString/%d/' % i))
            o = Okuyucu(s)
            self.assertEqual(o.yanit()[0], 200)
            canlilar.append(o)
        self.assertHemen503('127.0.0.1')
        # A kept-alive connection goes on being served.
        canlilar[0].s.sendall(istek('GET', YOL + 'EchoString/yine/'))
        self.assertEqual(canlilar[0].yanit()[0], 200)
        canlilar.pop().s.close()
        self.tumu_bos()
        for o in canlilar:
            o.s.close()
        self.tumu_bos()

    # SIGTERM ends the server by its deadline, trickling clients or not.
    def test_3_sigterm(self):
        kalanlar = []
        for kaynak in ('127.0.0.2', '127.0.0.3'):
            kalanlar.append(baglan(self.sunucu, kaynak))
            kalanlar[-1].sendall(b'POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 99\r\n\r\n{')
        # A place the last test's clients held may still be closing on a
        # loaded machine: this one asks again until it is served.
        son = time.monotonic() + 20
        while True:
            s = baglan(self.sunucu, '127.0.0.4')
            s.sendall(istek('GET', YOL + 'EchoString/canli/'))
            durum = Okuyucu(s).yanit()[0]
            if durum != 503 or time.monotonic() > son:
                break
            s.close()
            time.sleep(0.2)
        self.assertEqual(durum, 200)
        kalanlar.append(s)
        bas = time.monotonic()
        self.sunucu.surec.send_signal(signal.SIGTERM)
        self.assertEqual(self.sunucu.surec.wait(20), 0)
        # Reads may take 30 s: the server did not wait for them.
        self.assertLess(time.monotonic() - bas, 15)
        self.assertIn(b'durdu', self.sunucu.gunluk_metni())
        for s in kalanlar:
            s.close()


@unittest.skipUnless(shutil.which('openssl'), 'openssl makes the test certificate')
class TlsSunucu(unittest.TestCase):
    """HTTPS served by the server itself."""

    @classmethod
    def setUpClass(cls):
        cls.klasor = tempfile.TemporaryDirectory()
        cls.sertifika = os.path.join(cls.klasor.name, 'sertifika.pem')
        anahtar = os.path.join(cls.klasor.name, 'anahtar.pem')
        subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2',
                        '-keyout', anahtar, '-out', cls.sertifika, '-subj', '/CN=127.0.0.1',
                        '-addext', 'subjectAltName=IP:127.0.0.1'],
                       check=True, capture_output=True)
        cls.sunucu = Sunucu(cls.klasor.name, 'tls', [
            '--sertifika', cls.sertifika, '--anahtar', anahtar, '--okuma-suresi', '2'])

    @classmethod
    def tearDownClass(cls):
        cls.sunucu.durdur()
        cls.klasor.cleanup()

    def test_https(self):
        self.assertIn(b'https://127.0.0.1:', self.sunucu.gunluk_metni())
        # A connection that never starts its handshake holds up no one, and
        # is closed by the read deadline.
        sessiz = Okuyucu(baglan(self.sunucu))
        baglam = ssl.create_default_context(cafile=self.sertifika)
        c = http.client.HTTPSConnection('127.0.0.1', self.sunucu.port, timeout=20,
                                        context=baglam)
        c.request('POST', YOL + '%22EchoString%22/', parametreler('gizli'))
        y = c.getresponse()
        self.assertEqual((y.status, json.loads(y.read())), (200, {'result': ['gizli']}))
        c.close()
        self.assertTrue(sessiz.kapandi())
        sessiz.s.close()
        # Plain HTTP on the HTTPS port gets no HTTP reply.
        s = baglan(self.sunucu)
        s.sendall(istek('GET', YOL + 'EchoString/a/'))
        try:
            cevap = s.recv(100)
        except ConnectionResetError:
            cevap = b''
        self.assertFalse(cevap.startswith(b'HTTP/'))
        s.close()


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
