#!/usr/bin/python3
"""The desktop's side of the status bar, for tests, on the session bus of
DBUS_SESSION_BUS_ADDRESS.

  sni.py watch                 serve org.kde.StatusNotifierWatcher (with a host
                               registered), printing each item that registers
                               as one line: its bus name and object path
  sni.py item BUS [PATH]       the item's properties as JSON
  sni.py layout BUS MENUPATH   the item's menu (com.canonical.dbusmenu) as JSON
  sni.py click BUS MENUPATH ID sends the menu a click on the entry ID
  sni.py activate BUS [PATH]   a primary click on the icon
"""
import json
import sys

import dbus
import dbus.service

WATCHER = 'org.kde.StatusNotifierWatcher'
ITEM = 'org.kde.StatusNotifierItem'
MENU = 'com.canonical.dbusmenu'
PROPS = 'org.freedesktop.DBus.Properties'

WATCHER_XML = """<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg type="s" direction="out"/></method>
 </interface>
</node>"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, '/StatusNotifierWatcher')
        self.items = []

    @dbus.service.method('org.freedesktop.DBus.Introspectable', out_signature='s')
    def Introspect(self):
        return WATCHER_XML

    @dbus.service.method(WATCHER, in_signature='s', sender_keyword='sender')
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names either its bus name or its object path on the sender.
        bus_name, path = (sender, service) if service.startswith('/') else (service, '/StatusNotifierItem')
        self.items.append(f'{bus_name}{path}')
        print(bus_name, path, flush=True)
        self.StatusNotifierItemRegistered(f'{bus_name}{path}')

    @dbus.service.method(WATCHER, in_signature='s')
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.method(PROPS, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPS, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return {
            'RegisteredStatusNotifierItems': dbus.Array(self.items, signature='s'),
            'IsStatusNotifierHostRegistered': dbus.Boolean(True),
            'ProtocolVersion': dbus.Int32(0),
        }


def watch():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(WATCHER, bus)
    watcher = Watcher(bus)
    print('ready', flush=True)
    GLib.MainLoop().run()
    del name, watcher


def plain(value):
    """D-Bus values as JSON-friendly Python values."""
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte,)):
        return int(value)
    if isinstance(value, (dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16, dbus.UInt32, dbus.UInt64)):
        return int(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath, dbus.Signature)):
        return str(value)
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        if isinstance(value, dbus.Array) and value.signature == 'y':
            return bytes(value)
        return [plain(v) for v in value]
    return value


def pixmap_summary(width, height, argb):
    """One icon size: its opaque pixels and their colours (the data is ARGB32
    in network byte order)."""
    colours = {}
    opaque = partly = 0
    rows = []
    for y in range(height):
        row = ''
        for x in range(width):
            a, r, g, b = argb[(y * width + x) * 4:(y * width + x) * 4 + 4]
            if a == 255:
                opaque += 1
                key = f'#{r:02x}{g:02x}{b:02x}'
                colours[key] = colours.get(key, 0) + 1
                row += '#'
            else:
                partly += a != 0
                row += '.'
        rows.append(row)
    return {'width': width, 'height': height, 'opaque': opaque, 'partly_transparent': partly,
            'colours': colours, 'rows': rows}


def item(bus_name, path='/StatusNotifierItem'):
    bus = dbus.SessionBus()
    props = dbus.Interface(bus.get_object(bus_name, path), PROPS).GetAll(ITEM)
    out = {k: plain(v) for k, v in props.items() if k not in ('IconPixmap', 'ToolTip')}
    out['IconPixmap'] = [pixmap_summary(int(w), int(h), bytes(d)) for w, h, d in props.get('IconPixmap', [])]
    tip = props.get('ToolTip')
    if tip is not None:
        out['ToolTip'] = {'icon': str(tip[0]), 'title': str(tip[2]), 'text': str(tip[3])}
    print(json.dumps(out))


def entry(node):
    entry_id, properties, children = node
    return {'id': int(entry_id), **{str(k): plain(v) for k, v in properties.items()},
            'children': [entry(child) for child in children]}


def layout(bus_name, menu_path):
    menu = dbus.Interface(dbus.SessionBus().get_object(bus_name, menu_path), MENU)
    _revision, root = menu.GetLayout(0, -1, dbus.Array([], signature='s'))
    print(json.dumps(entry(root)))


def click(bus_name, menu_path, entry_id):
    menu = dbus.Interface(dbus.SessionBus().get_object(bus_name, menu_path), MENU)
    menu.Event(dbus.Int32(int(entry_id)), 'clicked', dbus.Int32(0, variant_level=1), dbus.UInt32(0))


def activate(bus_name, path='/StatusNotifierItem'):
    icon = dbus.Interface(dbus.SessionBus().get_object(bus_name, path), ITEM)
    icon.Activate(dbus.Int32(10), dbus.Int32(10))


if __name__ == '__main__':
    command, *args = sys.argv[1:]
    {'watch': watch, 'item': item, 'layout': layout, 'click': click, 'activate': activate}[command](*args)
