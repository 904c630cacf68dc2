#!/usr/bin/env python3
"""Fills the unfinished messages of .ts files with the finished translation that another .ts
file of the same language has for the same context and source text (the shared platform and
wallpaper texts appear in several programs' files). Run lupdate again afterwards to restore its
layout: ninja -C build update_translations.

Usage: tools/copy_translations.py FROM.ts TO.ts [TO.ts...]
"""
import sys
import xml.etree.ElementTree as ET


def text_of(element):
    """The text of a source or translation element, with its <byte> characters; '' for none."""
    if element is None:
        return ''
    out = element.text or ''
    for child in element:
        if child.tag == 'byte':
            out += chr(int(child.get('value').lstrip('x'), 16))
        out += child.tail or ''
    return out


def main():
    known = {}
    for context in ET.parse(sys.argv[1]).getroot().iter('context'):
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation.get('type') is None and text_of(translation):
                known[(context.findtext('name'), text_of(message.find('source')))] = translation
    for path in sys.argv[2:]:
        tree = ET.parse(path)
        filled = 0
        for context in tree.getroot().iter('context'):
            for message in context.iter('message'):
                translation = message.find('translation')
                key = (context.findtext('name'), text_of(message.find('source')))
                if translation.get('type') == 'unfinished' and key in known:
                    message.remove(translation)
                    message.append(known[key])
                    filled += 1
        tree.write(path, encoding='utf-8', xml_declaration=True)
        print(f'{path}: {filled} filled')


if __name__ == '__main__':
    main()
