// The prominent look of a button: the primary style at its compact size.
EmberPrimaryButtonStyle {
    fullWidth: false
    minimumHeight: 28
}
