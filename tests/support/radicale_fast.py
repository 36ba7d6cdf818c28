"""Debian's Radicale storage, quick enough for full books in tests.

Radicale 3.1 checks the UID of every new card against every card of its
address book and tidies its caches by looking at every file, on each
request: a create costs time in proportion to the cards already there, so
the first upload of 16380 cards takes about an hour. It also lists the
address book's folder to turn each card's name into a path (a guard against
names that differ in case only, on file systems that ignore case), and looks
each name of a multiget up in a list of them all: reading or writing a card
costs the same again. This storage is Radicale's own multifilesystem storage
with a UID index kept in memory, the tidying done every thousandth write,
names turned into paths without the folder's listing (on Linux's file systems
a name that exists is listed as it is written), and writes not synced to the
disk one by one (a test's server need not outlive a power cut); what is
stored, and every answer, are Radicale's. Loaded through Radicale's storage
plugin setting.
"""

import os

from radicale import pathutils
from radicale.storage import multifilesystem


def _path_to_filesystem(root, sane_path):
    path = root
    for part in sane_path.split("/") if sane_path else []:
        if not pathutils.is_safe_filesystem_path_component(part):
            raise pathutils.UnsafePathError(part)
        path = os.path.join(path, part)
    return path


pathutils.path_to_filesystem = _path_to_filesystem

_uid_of = {}   # collection folder -> {href: uid}
_href_of = {}  # collection folder -> {uid: href}
_writes = {}   # collection folder -> writes since start


class Collection(multifilesystem.Collection):

    def _index(self):
        folder = self._filesystem_path
        if folder not in _href_of:
            uids, hrefs = {}, {}
            for item in self.get_all():
                uids[item.href] = item.uid
                hrefs[item.uid] = item.href
            _uid_of[folder], _href_of[folder] = uids, hrefs
        return _uid_of[folder], _href_of[folder]

    def has_uid(self, uid):
        href = self._index()[1].get(uid)
        return href is not None and os.path.isfile(
            os.path.join(self._filesystem_path, href))

    def upload(self, href, item):
        uploaded = super().upload(href, item)
        uids, hrefs = self._index()
        old = uids.pop(href, None)
        if old is not None:
            hrefs.pop(old, None)
        uids[href], hrefs[item.uid] = item.uid, href
        return uploaded

    def delete(self, href=None):
        if href is None:
            _uid_of.pop(self._filesystem_path, None)
            _href_of.pop(self._filesystem_path, None)
        else:
            uids, hrefs = self._index()
            old = uids.pop(href, None)
            if old is not None:
                hrefs.pop(old, None)
        super().delete(href)

    def get_multi(self, hrefs):
        for href in hrefs:
            if pathutils.is_safe_filesystem_path_component(href):
                yield href, self._get(href, verify_href=False)
            else:
                yield href, None

    def _tidy_now(self):
        n = _writes.get(self._filesystem_path, 0) + 1
        _writes[self._filesystem_path] = n
        return n % 1000 == 0

    def _clean_item_cache(self):
        if self._tidy_now():
            super()._clean_item_cache()

    def _clean_history(self):
        if self._tidy_now():
            super()._clean_history()


class Storage(multifilesystem.Storage):
    _collection_class = Collection

    def __init__(self, configuration):
        super().__init__(configuration)
        self._filesystem_fsync = False
