import QtQuick
import Cinderly.Notes

// A note's first photo as a timeline thumbnail, from the photo cache or the service, decoded on a
// worker at the size drawn.
PhotoImage {
    rendition: "thumb"
    fill: true
}
