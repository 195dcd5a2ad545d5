#!/usr/bin/python3
"""The panel as a screen reader meets it: read over the desktop's accessibility
bus (AT-SPI), with the window titles the X server holds.

Run inside a private session bus under Xvfb (run_atspi_check.sh does it):
the panel connects to a site simulator playing panel.scenario, and the
checks below are tables of what each control must say: its role, its name,
its state, its value, before and after the site's reports, and in every
secondary window, opened as a user opens it (a real click or key).
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

MAIN_TITLE = "Relais de Valbrune - AA00AA - Récepteur Déporté via IP" + " " * 70 + "Z080201-1"
FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message, flush=True)


def wait_for(predicate, timeout=15.0, step=0.1):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


# ---------------------------------------------------------------- the tree

def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def role(node):
    return node.get_role_name()


def name(node):
    return node.get_name() or ""


def states(node):
    state_set = node.get_state_set()
    return {Atspi.StateType(s).value_nick for s in state_set.get_states()} if state_set else set()


def actions(node):
    try:
        return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    except (GLib.Error, TypeError, AttributeError):
        return []


def description_of(node):
    try:
        return node.get_description() or ""
    except GLib.Error:
        return ""


def labels_of(node):
    """The names of the labels a node is labelled by (a caption's buddy)."""
    names = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [name(relation.get_target(i)) for i in range(relation.get_n_targets())]
    return names


def value(node):
    try:
        return Atspi.Value.get_current_value(node)
    except (GLib.Error, TypeError, AttributeError):
        return None


def find(root, wanted_role, pattern, only_showing=False):
    """The first node of that role whose name matches the pattern in full."""
    regex = re.compile(pattern)
    for node in walk(root):
        if role(node) == wanted_role and regex.fullmatch(name(node)):
            if not only_showing or "showing" in states(node):
                return node
    return None


def find_all(root, wanted_role, pattern):
    regex = re.compile(pattern)
    return [n for n in walk(root) if role(n) == wanted_role and regex.fullmatch(name(n))]


def application(timeout=30.0):
    def look():
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app is not None and name(app) == "controle-vemor":
                return app
        return None
    return wait_for(look, timeout)


def window(app, title, wanted_role=None):
    for node in children(app):
        if node is not None and name(node) == title and (wanted_role is None or role(node) == wanted_role):
            return node
    return None


def press(node):
    names = actions(node)
    for candidate in ("Press", "Click", "press", "click"):
        if candidate in names:
            return Atspi.Action.do_action(node, names.index(candidate))
    fail(f"no press action on {role(node)} {name(node)!r}: {names}")
    return False


def click(node):
    """A real click, through the X server, at the middle of the control."""
    extents = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    x = extents.x + extents.width // 2
    y = extents.y + extents.height // 2
    Atspi.generate_mouse_event(x, y, "b1c")


KEYSYMS = {"Down": 0xFF54, "Up": 0xFF52, "Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09}


def key_press(keysym_name):
    Atspi.generate_keyboard_event(KEYSYMS[keysym_name], None, Atspi.KeySynthType.SYM)


CONTROL_MASK = 1 << 2


def ctrl_tab():
    Atspi.generate_keyboard_event(CONTROL_MASK, None, Atspi.KeySynthType.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(KEYSYMS["Tab"], None, Atspi.KeySynthType.SYM)
    Atspi.generate_keyboard_event(CONTROL_MASK, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def focused(app):
    for node in walk(app):
        if "focused" in states(node):
            return node
    return None


# ---------------------------------------------------------------- titles

def desktop_titles():
    """The _NET_WM_NAME of every top-level window, as the desktop shows it."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    titles = []
    for window_id in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.MULTILINE):
        prop = subprocess.run(["xprop", "-id", window_id, "_NET_WM_NAME"], capture_output=True, text=True).stdout
        match = re.search(r'= "(.*)"$', prop.strip())
        if match:
            titles.append(match.group(1))
    return titles


def check_desktop_title(title):
    if not wait_for(lambda: title in desktop_titles(), 5):
        fail(f"no window titled {title!r} on the desktop; titles: {desktop_titles()!r}")


# ---------------------------------------------------------------- checks

def expect(node, description, wanted_role=None, wanted_states=(), unwanted_states=(), wanted_actions=(),
           unwanted_actions=(), wanted_value=None, wanted_description=None, wanted_label=None):
    if node is None:
        fail(f"{description}: not found")
        return
    if wanted_role and role(node) != wanted_role:
        fail(f"{description}: role {role(node)!r}, expected {wanted_role!r}")
    node_states = states(node)
    for state in wanted_states:
        if state not in node_states:
            fail(f"{description}: not {state} ({sorted(node_states)})")
    for state in unwanted_states:
        if state in node_states:
            fail(f"{description}: {state}, it should not be")
    node_actions = actions(node)
    for action in wanted_actions:
        if action not in node_actions:
            fail(f"{description}: no action {action!r} ({node_actions})")
    for action in unwanted_actions:
        if action in node_actions:
            fail(f"{description}: action {action!r} offered")
    if wanted_value is not None and value(node) != wanted_value:
        fail(f"{description}: value {value(node)!r}, expected {wanted_value!r}")
    if wanted_description is not None and not re.fullmatch(wanted_description, description_of(node)):
        fail(f"{description}: description {description_of(node)!r}, expected {wanted_description!r}")
    # On Linux a combo box's name is its current choice; a screen reader says its caption from the relation.
    if wanted_label is not None and not any(re.fullmatch(wanted_label, label) for label in labels_of(node)):
        fail(f"{description}: labelled by {labels_of(node)}, expected {wanted_label!r}")


# What the main window says before the site has reported anything:
# (role, name as a regular expression, extra checks).
MAIN_WINDOW = [
    ("panel", "Connectés", {}),
    ("panel", "Réception VHF", {}),
    ("panel", "Emission VHF", {}),
    ("panel", "Logique VHF", {}),
    # Groups inside groups are named after themselves, not their parent.
    ("panel", "Dernière Ouverture Relais", {}),
    ("panel", "Ecoute Audio", {}),
    ("panel", "Synthese Vocale", {}),
    ("panel", "Messagerie Directe", {}),
    ("panel", "Mon IP  Publique", {}),
    ("label", "Mon IP Publique : 000\\.000\\.000\\.000", {}),
    ("label", "Dernière Ouverture Relais : \\?\\?\\?", {}),
    ("label", "Fréquence de réception : 145\\.1750 Mhz", {}),
    ("label", "Codec : x{30}", {}),
    ("label", "Rx — Réception VHF, éteint", {"unwanted_states": ["checked"]}),
    # Each value says how old it is; nothing has come yet.
    ("label", "Relayage — Logique VHF, éteint", {"wanted_description": "Valeur non actualisée, pas encore reçue"}),
    ("progress bar", "Température PA — Emission UHF",
     {"wanted_description": "Valeur non actualisée, pas encore reçue"}),
    ("label", "Connexion, éteint", {}),
    ("progress bar", "\\?\\?\\? — Réception VHF", {"wanted_value": -120.0}),
    ("progress bar", "Puissance — Emission VHF", {"wanted_value": 0.0}),
    ("push button", "Ouverture Relais", {"wanted_actions": ["Press"], "unwanted_actions": ["Toggle"],
                                         "unwanted_states": ["checkable", "checked"]}),
    ("push button", "Fermeture Relais", {"wanted_actions": ["Press"], "unwanted_actions": ["Toggle"]}),
    ("push button", "Marche", {"wanted_actions": ["Press"], "unwanted_actions": ["Toggle"]}),
    ("text", "Ligne 1 : vide", {"wanted_states": ["focusable"]}),
    ("label", "Locator, ligne 22 : \\.\\.\\.\\.\\.\\.", {}),
    ("label", "Voip, ligne 1, éteint", {}),
    ("text", "Message à envoyer", {"wanted_states": ["editable", "focusable"]}),
    ("text", "Messages reçus", {}),
    ("text", "Evenements", {}),
    ("label", "État de la liaison : Non Connecté", {}),
    ("label", "Indicatif : F4ABC", {}),
]

# After the site's reports (panel.scenario).
REPORTED = [
    ("label", "Version Serveur : S-2\\.4 b", {}),
    ("label", "Dernière Version Client : Z080201-1\\.zip", {}),
    ("label", "Mon IP Publique : 82\\.64\\.120\\.7", {}),
    ("label", "Relayage — Logique VHF, allumé", {"wanted_states": ["checked"],
                                                 "wanted_description": "Reçue à \\d\\d:\\d\\d:\\d\\d"}),
    ("label", "Rx — Réception VHF, allumé", {}),
    ("label", "Dernière Ouverture Relais : 12/03/2024 18:05:", {}),
    ("progress bar", "-085 — Réception VHF", {"wanted_value": -85.0}),
    ("progress bar", "R\\.O\\.S — Emission UHF", {"wanted_value": 1.35}),
    ("progress bar", "Température PA — Emission UHF",
     {"wanted_value": 45.5, "wanted_description": "Reçue à \\d\\d:\\d\\d:\\d\\d"}),
    ("text", "Ligne 1 : F1ABC, locator JN18AA, en évidence", {}),
    ("text", "Ligne 2 : F4XYZ, locator IN97ZZ, Voip", {}),
    ("text", "Ligne 3 : vide", {}),
    ("label", "Locator, ligne 2 : IN97ZZ", {}),
    ("label", "Voip, ligne 2, allumé", {}),
    ("label", "Niveau reçu, RX 438\\.5 Mhz : -98 dBm", {}),
    ("image", "Récepteur 438\\.5 Mhz, actif", {}),
    ("push button", "Matrice : Caméras en Local, allumé", {"wanted_states": ["pressed"],
                                                           "wanted_actions": ["Press"]}),
    ("push button", "Matrice : PC, éteint", {"unwanted_states": ["pressed"]}),
    ("label", "Connexion, allumé", {}),
    ("label", "État de la liaison : .* > Connecté", {}),
    ("label", "Événement de la liaison : OK", {}),
]


def check_table(root, table, where):
    for wanted_role, pattern, extra in table:
        def settled():
            node = find(root, wanted_role, pattern)
            wanted = extra.get("wanted_description")
            return node if node and (wanted is None or re.fullmatch(wanted, description_of(node))) else None
        node = wait_for(settled, 10 if table is REPORTED else 2) or find(root, wanted_role, pattern)
        if node is None:
            same_role = [name(n) for n in walk(root) if role(n) == wanted_role][:12]
            same_name = [role(n) for n in walk(root) if re.fullmatch(pattern, name(n))][:4]
            fail(f"{where}: {wanted_role} {pattern!r}: not found; that role holds {same_role}, "
                 f"that name has the roles {same_name}")
            continue
        expect(node, f"{where}: {wanted_role} {pattern!r}", wanted_role=wanted_role, **extra)


def open_from_menu(app, frame, menu, item, submenu=None):
    click(find(frame, "menu item", menu))
    if submenu:
        wait_for(lambda: find(app, "menu item", submenu, only_showing=True), 5)
        click(find(app, "menu item", submenu, only_showing=True))
    entry = wait_for(lambda: find(app, "menu item", item, only_showing=True), 5)
    if entry is None:
        fail(f"menu entry {item!r} not shown")
        return
    click(entry)


# Each secondary window: how it is opened, its title, what it must say, and the button that closes it.
def secondary_windows(app, frame):
    def opener_tab(tab, control_role, control_name):
        def open_it():
            press(find(frame, "page tab", tab))
            control = wait_for(lambda: find(frame, control_role, control_name, only_showing=True), 5)
            if control is None:
                fail(f"{control_role} {control_name!r} not shown on tab {tab!r}")
                return
            click(control)
        return open_it

    return [
        ("Indicatif & QRA Locator", lambda: open_from_menu(app, frame, "Configurations", "Indicatif et Coordonnées"),
         [("text", "Indicatif :", {}), ("text", "Locator :", {}), ("text", "Email :", {}), ("text", "Prénom :", {}),
          ("push button", "Correct", {}), ("push button", "Annuler", {})], "Annuler"),
        ("Adresse Ip du Relais ", lambda: open_from_menu(app, frame, "Configurations", "Adresse Ip du Relais",
                                                          submenu="Système"),
         [("text", "Adresse Ip du Relais", {}), ("push button", "Correct", {})], "Annuler"),
        ("Adresse Ip Audio", lambda: open_from_menu(app, frame, "Configurations", "Adresse du Serveur Audio",
                                                     submenu="Système"),
         [("text", "Adresse Ip Audio", {})], "Annuler"),
        ("A Propos de ..", lambda: open_from_menu(app, frame, "\\?", "A Propos de"),
         [("panel", "Version", {}), ("label", "Version : Z080201-1", {})], "Ok"),
        ("Choix des Mires TV", opener_tab("Relais ATV", "filler", "Choix des mires TV"),
         [("filler", "Mire 1 : .*", {}), ("label", "Mire météo", {}), ("text", "Adresse de l'encodeur", {}),
          ("panel", "Utilisation de Windows Média Encoder", {})], "Quitter"),
        ("Réception 438.5 Mhz", opener_tab("Relais ATV", "filler", "Réception 438\\.5 Mhz"),
         [("panel", "Champ Reçu", {}), ("progress bar", "-98 — Champ Reçu", {"wanted_value": -98.0}),
          ("panel", "Réception de la Synchro", {})], None),
        ("Caméras en Local", opener_tab("Relais ATV", "image", "Caméras en local"),
         [("panel", "Caméras en Local", {}),
          ("push button", "Pylone — Caméras en Local, allumé", {"wanted_states": ["pressed"]}),
          ("push button", "Labo — Caméras en Local, éteint", {"wanted_actions": ["Press"]})], "Quitter"),
        ("Pilotage du QUAD Vidéo", opener_tab("Relais ATV", "image", "Quad vidéo"),
         [("push button", "FREEZE", {}), ("push button", "Mon B", {})], "Quitter"),
        # The journal: what the site's reports left in it, readable cell by cell.
        ("Journal du site", lambda: open_from_menu(app, frame, "Journal", "Journal du site…"),
         [("table", "Événements du site", {}), ("table cell", "Relais VHF ouvert", {}),
          ("table cell", "Relayage", {}), ("combo box", "Tous les types", {"wanted_label": "Type :"}), ("text", "Indicatif", {"wanted_states": ["editable"]}),
          ("text", "Texte", {"wanted_states": ["editable"]}),
          ("combo box", "7 derniers jours", {"wanted_label": "Période :"}),
          ("label", "Événements : \\d+ événements?", {}),
          ("push button", "Exporter en CSV…", {"wanted_actions": ["Press"]}),
          ("push button", "Effacer le journal…", {}), ("spin button", "Durée de conservation", {})], "Fermer"),
        # The history: each chart says what it shows, each series is a check box.
        ("Historique des mesures", lambda: open_from_menu(app, frame, "Journal", "Historique des mesures…"),
         [("check box", "Niveau reçu VHF", {"wanted_states": ["checked"]}),
          ("check box", "R\\.O\\.S UHF", {"wanted_states": ["checked"]}),
          ("combo box", "Dernières 24 heures", {"wanted_label": "Période :"}),
          ("push button", "Exporter en PNG…", {}),
          ("chart", "Relais VHF", {"wanted_description": "Niveau reçu VHF : .*"})], "Fermer"),
    ]


def check_vhf_closing_question(app, frame):
    """The question before closing the VHF repeater: its own title, nothing appended."""
    press(find(frame, "page tab", "Relais VHF - R7"))
    click(wait_for(lambda: find(frame, "push button", "Fermeture Relais", only_showing=True), 5))
    question = wait_for(lambda: window(app, "Attention"), 10)
    if question is None:
        fail("the VHF closing question did not open")
        return
    check_desktop_title("Attention")
    expect(find(question, "label", "Es tu certain de fermer le relais \\?"), "the question's text")
    cancel = find(question, "push button", "(Annuler|Cancel)")
    if cancel is None:
        fail(f"no cancel button in the question: {[name(n) for n in find_all(question, 'push button', '.*')]}")
        key_press("Escape")
    else:
        press(cancel)
    if not wait_for(lambda: window(app, "Attention") is None, 10):
        fail("the VHF closing question did not close")


def check_secondary_windows(app, frame):
    for title, open_it, table, closer in secondary_windows(app, frame):
        open_it()
        dialog = wait_for(lambda: window(app, title), 10)
        if dialog is None:
            fail(f"window {title!r} did not open")
            continue
        check_desktop_title(title)
        check_table(dialog, table, title)
        if closer:
            button = find(dialog, "push button", closer)
            if button is None:
                fail(f"{title!r}: no {closer!r} button")
            else:
                press(button)
        else:
            key_press("Escape")
        if not wait_for(lambda: "showing" not in states(dialog) or window(app, title) is None, 10):
            fail(f"window {title!r} did not close")


def check_keyboard(app, frame):
    # A real click puts the keyboard on the window and in the first row.
    click(find(frame, "text", "Ligne 1 : .*"))
    if not wait_for(lambda: focused(app) is not None and name(focused(app)).startswith("Ligne 1"), 5):
        fail(f"a click on row 1 leaves the focus on {name(focused(app)) if focused(app) else None!r}")
    key_press("Down")
    if not wait_for(lambda: focused(app) is not None and name(focused(app)).startswith("Ligne 2"), 5):
        fail(f"Down from row 1 leads to {name(focused(app)) if focused(app) else None!r}, not row 2")
    key_press("Up")
    if not wait_for(lambda: focused(app) is not None and name(focused(app)).startswith("Ligne 1"), 5):
        fail("Up from row 2 does not come back to row 1")
    # Enter on a filled row asks for its details and opens them.
    key_press("Return")
    details = wait_for(lambda: window(app, "Informations ") or window(app, "Informations"), 10)
    if details is None:
        fail("Enter on row 1 did not open the station details")
    else:
        check_desktop_title("Informations ")
        check_table(details, [("label", "Version du Panneau : R000000-0", {}), ("label", "Locator : XXXXXX", {})],
                    "Informations")
        press(find(details, "push button", "Ok"))
        wait_for(lambda: window(app, "Informations ") is None, 5)

    # Ctrl+Tab goes to the next tab wherever the focus is.
    press(find(frame, "page tab", "Relais VHF - R7"))
    click(find(frame, "text", "Ligne 1 : .*"))
    ctrl_tab()
    if not wait_for(lambda: find(frame, "panel", "Réception UHF", only_showing=True), 5):
        fail("Ctrl+Tab does not go to the UHF tab")


def check_announcements(app, frame, announced):
    for pattern in ("Version Serveur : S-2\\.4 b", "Mon IP Publique : 82\\.64\\.120\\.7",
                    "Relayage — Logique VHF, allumé"):
        if not any(re.fullmatch(pattern, heard) for heard in announced):
            fail(f"no name change announced for {pattern!r}; heard {len(announced)} changes")


def check_link_loss(frame, stop_site):
    """The site gone: one alert is heard, not a change per control, and each
    value says it is no longer up to date."""
    shown, descriptions = [], []
    showing = Atspi.EventListener.new(
        lambda event: shown.append(role(event.source)) if event.detail1 == 1 and event.source else None)
    showing.register("object:state-changed:showing")
    described = Atspi.EventListener.new(lambda event: descriptions.append(name(event.source)))
    described.register("object:property-change:accessible-description")
    stop_site()
    notice = wait_for(lambda: find(frame, "alert", "Liaison perdue : valeurs non actualisées", only_showing=True),
                      15)
    if notice is None:
        fail("no alert says the link is lost")
    relaying = find(frame, "label", "Relayage — Logique VHF, allumé")
    stale = "Valeur non actualisée, reçue à \\d\\d:\\d\\d:\\d\\d"
    if not wait_for(lambda: re.fullmatch(stale, description_of(relaying)), 5):
        fail(f"after the link is lost the relaying lamp says {description_of(relaying)!r}")
    time.sleep(1)
    pump()
    showing.deregister("object:state-changed:showing")
    described.deregister("object:property-change:accessible-description")
    if shown.count("alert") != 1:
        fail(f"the lost link is announced {shown.count('alert')} times")
    if descriptions:
        fail(f"{len(descriptions)} descriptions changed aloud when the link was lost: {descriptions[:5]}")


def text_of(node):
    try:
        return Atspi.Text.get_text(node, 0, -1)
    except (GLib.Error, TypeError, AttributeError):
        return None


def check_messages(app, frame):
    """A direct message is read in "Messages reçus" and answered from "Message à envoyer"."""
    received = find(frame, "text", "Messages reçus")
    if not wait_for(lambda: "F4XYZ -Bonjour de F4XYZ" in (text_of(received) or ""), 10):
        fail(f"the received message is not read: {text_of(received)!r}")
    outgoing = find(frame, "text", "Message à envoyer")
    click(outgoing)
    wait_for(lambda: "focused" in states(outgoing), 5)
    Atspi.generate_keyboard_event(0, "Merci", Atspi.KeySynthType.STRING)
    if not wait_for(lambda: text_of(outgoing) == "Merci", 5):
        fail(f"typing the answer gives {text_of(outgoing)!r}")
    press(find(frame, "push button", "Envoi"))
    # Sent while the link is up: the message being written is emptied.
    if not wait_for(lambda: text_of(outgoing) == "", 5):
        fail(f"the answer was not sent: {text_of(outgoing)!r} left")


def check_hidden_tab_action(frame):
    # A control on a hidden tab ignores an action; choosing its tab through the bus works.
    press(find(frame, "page tab", "Relais VHF - R7"))
    atv = find(frame, "page tab", "Relais ATV")
    press(atv)
    if not wait_for(lambda: find(frame, "push button", "Matrice : PC, .*", only_showing=True), 5):
        fail("choosing the ATV tab through the bus does not show its matrix")


# The same panel on an English desktop: what a screen reader says there.
ENGLISH_TITLE = "Valbrune Repeater - AA00AA - Remote Receiver via IP" + " " * 70 + "Z080201-1"
ENGLISH_MAIN_WINDOW = [
    ("panel", "VHF Logic", {}),
    ("push button", "Open Repeater", {"wanted_actions": ["Press"], "unwanted_actions": ["Toggle"]}),
    ("label", "Relaying — VHF Logic, off", {"wanted_description": "Value not updated, not received yet"}),
    ("progress bar", "Power — VHF Transmission", {"wanted_value": 0.0}),
    ("text", "Message to send", {"wanted_states": ["editable"]}),
    ("label", "Link state: Not Connected", {}),
    ("page tab", "ATV Repeater", {}),
]


def check_english(panel_path, environment):
    english = dict(environment, LANGUAGE="en", LC_ALL="en_GB.UTF-8")
    panel = subprocess.Popen([panel_path], env=english)
    try:
        app = application()
        if app is None:
            fail("the English panel never appeared on the accessibility bus")
            return
        frame = wait_for(lambda: window(app, ENGLISH_TITLE, "frame"), 15)
        if frame is None:
            fail(f"no English main window: {[name(c) for c in children(app)]}")
            return
        check_desktop_title(ENGLISH_TITLE)
        check_table(frame, ENGLISH_MAIN_WINDOW, "English main window")
    finally:
        end_panel(panel)


def end_panel(panel):
    """Closes the panel as a logout does, and kills it if it does not end."""
    panel.send_signal(signal.SIGTERM)
    try:
        panel.wait(15)
    except subprocess.TimeoutExpired:
        panel.kill()


def stop(process):
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--panel", required=True)
    parser.add_argument("--simulator", required=True)
    parser.add_argument("--scenario", required=True)
    args = parser.parse_args()

    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], capture_output=True, check=True)
    home = tempfile.TemporaryDirectory()
    config = os.path.join(home.name, "config")
    os.makedirs(config)
    with open(os.path.join(config, "ControleVemor.ini"), "wb") as settings:
        settings.write(b"[G\xe9n\xe9ral]\r\nIndicatif=F4ABC\r\nLocator=JN18AA\r\n"
                       b"[Syst\xe8me]\r\nAdresse Ip Relais=127.0.0.1\r\nBip=0\r\n")
    environment = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home.name, "data"),
                       QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1", LANGUAGE="fr", LC_ALL="fr_FR.UTF-8",
                       ASAN_OPTIONS="detect_leaks=0:abort_on_error=1")
    # The panel starts alone: what it says before the site has said anything
    # is checked before the site is there.
    panel = subprocess.Popen([args.panel], env=environment)
    simulator = None
    try:
        app = application()
        if app is None:
            print("FAIL: the panel never appeared on the accessibility bus", flush=True)
            return 1
        frame = wait_for(lambda: window(app, MAIN_TITLE, "frame"), 15)
        if frame is None:
            fail(f"no main window titled {MAIN_TITLE!r}: {[name(c) for c in children(app)]}")
            return 1
        check_desktop_title(MAIN_TITLE)

        announced = []
        listener = Atspi.EventListener.new(lambda event: announced.append(name(event.source) if event.source else ""))
        listener.register("object:property-change:accessible-name")

        check_table(frame, MAIN_WINDOW, "main window")
        simulator = subprocess.Popen([args.simulator, "--listen", "127.0.0.1", "--port", "51201",
                                      "--script", args.scenario], stdout=subprocess.PIPE, text=True)
        line = simulator.stdout.readline()
        if "listening" not in line:
            print("SKIP: the site simulator cannot listen on 127.0.0.1:51201: " + line, flush=True)
            return 77
        check_table(frame, REPORTED, "after the site's reports")
        pump()
        check_announcements(app, frame, announced)
        check_messages(app, frame)
        check_hidden_tab_action(frame)
        check_secondary_windows(app, frame)
        check_vhf_closing_question(app, frame)
        check_keyboard(app, frame)
        check_link_loss(frame, lambda: stop(simulator))
    finally:
        end_panel(panel)
        if simulator:
            stop(simulator)
    check_english(args.panel, environment)
    if FAILURES:
        print(f"{len(FAILURES)} failure(s)", flush=True)
        return 1
    print("every control says what it should", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
